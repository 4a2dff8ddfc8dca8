/*
 * Starts gift periods and converts gift records to and from JSON. Init works on the local clock
 * reading and stores the end of the period as another local reading. In JSON that end is
 * fixed-width text, and reading accepts exactly what writing produces, so a stored timer survives
 * the round trip unchanged.
 */
#include "game/player/GiftData.h"

#include "game/core/config/cfgGift.h"
#include "game/core/util/DateTimeExtend.h"

#include <cstdio>
#include <string>

namespace UserData {

namespace {

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; ReadTimer tests the range first.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::string TimerText(const pk::DateTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Exactly the form TimerText writes, of a date that exists.
bool ReadTimer(const std::string& text, pk::DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra character catches trailing text: a seventh conversion makes the result differ from
    // 6.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59)
        return false;
    const pk::DateTime t = DateTimeExtend::Make(y, mo, d, h, mi, s);
    // sscanf also takes signs, spaces and short numbers. "2024-3-5T1:2:3" passes the checks above
    // but is written back as "2024-03-05T01:02:03", so it is refused here.
    if (TimerText(t) != text) return false;  // signs, short fields
    out = t;
    return true;
}

} // namespace

pk::DateTime GiftData::ZeroDate() { return DateTimeExtend::MinValue; }

void GiftData::Init(const cfgGift& cfg) {
    const pk::DateTime now = pk::Clock::Current().LocalDate();
    id = cfg.id;
    day = now.dayOfYear;
    isBuy = false;
    nPop = cfg.popCycle;
    // A continueTime of -1 means no end, and the timer is left alone. Otherwise it counts hours:
    // 48 adds 172800 seconds, computed in 64 bits.
    if (cfg.continueTime != -1) {
        const std::int64_t end = DateTimeExtend::TotalSeconds(now) + std::int64_t{cfg.continueTime} * 3600;
        timer = pk::Clock::BreakdownMilliseconds(end * 1000, 0);
    }
}

bool operator==(const GiftData& a, const GiftData& b) {
    return a.id == b.id && a.day == b.day && a.isBuy == b.isBuy && a.nPop == b.nPop &&
           DateTimeExtend::SameReading(a.timer, b.timer);
}

} // namespace UserData

using Tolvane::DataCenter::Utility::DBJson;
using Tolvane::DataCenter::Utility::Json;

Json DBJson<UserData::GiftData>::To(const UserData::GiftData& data) {
    const std::string timer = UserData::TimerText(data.timer);
    Json j = Json::object();
    j["id"] = data.id;
    j["day"] = data.day;
    j["isBuy"] = data.isBuy;
    j["nPop"] = data.nPop;
    j["timer"] = timer;
    return j;
}

void DBJson<UserData::GiftData>::From(const Json& j, UserData::GiftData& out) {
    if (!j.is_object()) Tolvane::DataCenter::Utility::FailJson("expected an object");
    UserData::GiftData data;
    // A missing or null member keeps the default of the fresh record, so older or partial JSON
    // still loads. The type of the target picks the codec.
    auto field = [&j](const char* name, auto& value) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        DBJson<std::decay_t<decltype(value)>>::From(*it, value);
    };
    field("id", data.id);
    field("day", data.day);
    field("isBuy", data.isBuy);
    field("nPop", data.nPop);
    std::string timer;
    field("timer", timer);
    if (!timer.empty() && !UserData::ReadTimer(timer, data.timer))
        Tolvane::DataCenter::Utility::FailJson("the timer is not a date-time");
    // Assigned last, so a reader that throws leaves the caller's record untouched.
    out = data;
}
