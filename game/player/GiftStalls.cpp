/*
 * Keeps the gift price tier and the state of the gifts in stored fields and in maps keyed by
 * numbers written as text. A purchase enters through AddBuyCount, which may raise the tier by way
 * of CheckUpStalls, while GetStalls lets an expired down time lower it; both paths meet in
 * SetStalls. Gift records are handed out as copies, so a change to one counts only after
 * SetGiftDataById has put it back. Down times and gift periods are measured on the local clock.
 */
#include "game/player/GiftStalls.h"

#include "game/core/config/cfgGift.h"
#include "game/core/config/gift_const.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/core/util/StringExtend.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace UserData {

namespace {

pk::DateTime Now() { return pk::Clock::Current().LocalDate(); }

pk::DateTime TodayMidnight() {
    // One reading supplies year, month and day, so a midnight passing in between cannot mix two
    // dates.
    const pk::DateTime now = Now();
    return DateTimeExtend::Make(now.year, now.month, now.day);
}

std::string Key(std::int32_t value) { return std::to_string(value); }

// Strict: two equal moments are not later than each other, so a tier whose end is exactly now does
// not drop yet.
bool Later(const pk::DateTime& a, const pk::DateTime& b) {
    return DateTimeExtend::TotalMilliseconds(a) > DateTimeExtend::TotalMilliseconds(b);
}

// Entry `tier` (counted from 1) of a "|" list of numbers; none when the
// list is shorter or does not read.
std::optional<int> TierEntry(const std::string& list, std::int32_t tier) {
    if (list.empty() || tier < 1) return std::nullopt;
    try {
        const std::vector<int> entries = StringExtend::ToInt(list, '|');
        // Tiers count from 1 and the vector from 0: in "24|48|72" tier 2 reads entry 1, which is
        // 48, and tier 4 has none.
        if (static_cast<std::size_t>(tier) > entries.size()) return std::nullopt;
        return entries[static_cast<std::size_t>(tier) - 1];
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::string GiftNowText() { return DateTimeExtend::ToStringFull(Now()); }

std::string GiftTodayText() { return DateTimeExtend::ToStringFull(TodayMidnight()); }

// Reading the tier can change stored data: 0 marks a tier that was never set, and any other value
// may drop by one here.
std::int32_t GiftStalls::GetStalls() {
    if (stalls == 0)
        SetStalls(gift_const::giftStallsDefault);
    else
        CheckDownStalls();
    return stalls;
}

void GiftStalls::CheckDownStalls() {
    const pk::DateTime now = Now();
    const pk::DateTime end = DateTimeExtend::ParseFull(now, refreshTime);
    // One call lowers the tier by one step at most, however long ago the end passed. At the lowest
    // tier SetStalls clamps the value back to the present one and returns without a change.
    if (Later(now, end)) SetStalls(stalls - 1);
}

void GiftStalls::SetStalls(std::int32_t value) {
    if (gift_const::giftStallsMin == 0 || gift_const::giftStallsMax == 0) return;
    // std::clamp is undefined when its upper bound is below its lower one; the inner max turns a
    // minimum of 3 with a maximum of 2 into the range 3 to 3.
    value = std::clamp(value, gift_const::giftStallsMin, std::max(gift_const::giftStallsMin, gift_const::giftStallsMax));
    // Leaving here when the clamped tier is the present one keeps the purchase count, the down
    // time and the rotation as they are.
    if (value == stalls) return;
    // The tier must be stored before SetRefreshTime runs, which picks the hours by the tier it
    // finds in stalls.
    Stalls(value);
    BuyCount(0);
    SetRefreshTime();
    GiftTypeIndexData.Clear(true);
}

void GiftStalls::SetRefreshTime() {
    const std::optional<int> hours = TierEntry(gift_const::giftStallsDownTime, stalls);
    // Without a readable entry for this tier the earlier refresh time stays in place.
    if (!hours) return;
    const std::int64_t end = DateTimeExtend::TotalSeconds(Now()) + std::int64_t{*hours} * DateTimeExtend::SecondsPerHour;
    RefreshTime(DateTimeExtend::ToStringFull(pk::Clock::BreakdownMilliseconds(end * 1000, 0)));
}

void GiftStalls::AddBuyCount() {
    BuyCount(buyCount + 1);
    // While the tier has not earned its step up, each purchase starts the down time again from
    // now, so a player who keeps buying holds the tier.
    if (!CheckUpStalls()) SetRefreshTime();
}

bool GiftStalls::CheckUpStalls() {
    if (gift_const::giftStallsUpCondition.empty()) return false;
    if (stalls == 0) SetStalls(gift_const::giftStallsDefault);
    const std::optional<int> need = TierEntry(gift_const::giftStallsUpCondition, stalls);
    // With the condition "2|3" and tier 1, the second purchase meets the need of 2; SetStalls then
    // moves to tier 2, if the range allows it, and the count starts again at 0.
    if (!need || buyCount < *need) return false;
    SetStalls(stalls + 1);
    return true;
}

std::optional<GiftData> GiftStalls::GetGiftDataById(std::int32_t id) const {
    GiftData data;
    if (!RecordGiftData.TryGetValue(Key(id), data)) return std::nullopt;
    return data;
}

std::optional<GiftData> GiftStalls::GetGiftData(const cfgGift& cfg) {
    std::optional<GiftData> data = GetGiftDataById(cfg.id);
    // A continueTime of -1 means no time limit, so the timer is not checked.
    if (!data || cfg.continueTime == -1) return data;
    // The latest end a period could have if it started this moment. For a 24-hour gift at 10:00
    // that is 10:00 tomorrow, and a timer three days ahead is cut back to it.
    const std::int64_t latest =
        DateTimeExtend::TotalSeconds(Now()) + std::int64_t{cfg.continueTime} * DateTimeExtend::SecondsPerHour;
    if (DateTimeExtend::TotalSeconds(data->timer) <= latest) return data;
    pk::Log::Warning("gift " + Key(cfg.id) + ": its offer ends at " + DateTimeExtend::ToStringFull(data->timer) +
                     ", beyond its " + std::to_string(cfg.continueTime) + " hours; the clock went back: it ends " +
                     std::to_string(cfg.continueTime) + " hours from now");
    data->timer = pk::Clock::BreakdownMilliseconds(latest * 1000, 0);
    SetGiftDataById(cfg.id, *data);
    return data;
}

void GiftStalls::SetGiftDataById(std::int32_t id, const GiftData& data) { RecordGiftData.Set(Key(id), data, true); }

GiftData GiftStalls::AddGiftData(const cfgGift& cfg) {
    GiftData data;
    data.Init(cfg);
    SetGiftDataById(cfg.id, data);
    return data;
}

std::optional<GiftData> GiftStalls::FindAndRefresh(const cfgGift& cfg, bool bIsForce) {
    // Going through GetGiftData corrects a timer that lies too far ahead first; otherwise the
    // period test below could wait on it for years.
    std::optional<GiftData> data = GetGiftData(cfg);
    if (!data || !cfg.isLoop) return data;
    const pk::DateTime now = Now();
    // A two-hour gift started at 9:00 on day 120 runs out at 11:00, but the day test holds the
    // restart back until day 121. The sold-once test belongs to this condition alone, so a forced
    // refresh restarts a bought record too.
    const bool periodOver = !(data->isBuy && cfg.isOnceBuy) && !Later(data->timer, now) && data->day != now.dayOfYear;
    if (bIsForce || cfg.continueTime == -1 || periodOver) {
        data->Init(cfg);
        SetGiftDataById(cfg.id, *data);
    }
    return data;
}

void GiftStalls::SetGiftDataPop(const cfgGift& cfg) {
    std::optional<GiftData> data = GetGiftDataById(cfg.id);
    // The count stops at 0, and a gift without a record gets none here.
    if (!data || data->nPop <= 0) return;
    --data->nPop;
    SetGiftDataById(cfg.id, *data);
}

void GiftStalls::SetGiftDataBuy(const cfgGift& cfg) {
    std::optional<GiftData> data = GetGiftDataById(cfg.id);
    if (!data) return;
    data->isBuy = true;
    SetGiftDataById(cfg.id, *data);
}

// An index without an entry reads as 0.
std::int32_t GiftStalls::GetShowGiftButtonDataByIndex(std::int32_t index) const {
    std::int32_t id = 0;
    ShowGiftButtonData.TryGetValue(Key(index), id);
    return id;
}

void GiftStalls::SetShowGiftButtonDataByIndex(std::int32_t index, std::int32_t value) {
    ShowGiftButtonData.Set(Key(index), value, true);
}

std::int32_t GiftStalls::GetShowButtonTypeDataByIndex(std::int32_t index) const {
    std::int32_t type = 0;
    ShowGiftButtonTypeData.TryGetValue(Key(index), type);
    return type;
}

void GiftStalls::SetShowGiftButtonTypeDataByIndex(std::int32_t index, std::int32_t value) {
    ShowGiftButtonTypeData.Set(Key(index), value, true);
}

std::int32_t GiftStalls::GetGiftTypeIndexData(GiftTriggerType type) const {
    std::int32_t position = -1;
    // The key is the enum's number as text, Cheap being "1", so renumbering GiftTriggerType would
    // detach the positions already stored.
    GiftTypeIndexData.TryGetValue(Key(static_cast<std::int32_t>(type)), position);
    return position;
}

void GiftStalls::SetGiftTypeIndexData(GiftTriggerType type, std::int32_t position) {
    GiftTypeIndexData.Set(Key(static_cast<std::int32_t>(type)), position, true);
}

std::int32_t GiftStalls::GetGiftUnlockData(std::int32_t giftId) const {
    std::int32_t progress = 0;
    GiftUnlockData.TryGetValue(Key(giftId), progress);
    return progress;
}

void GiftStalls::SetGiftUnlockData(std::int32_t giftId, std::int32_t value) {
    GiftUnlockData.Set(Key(giftId), value, true);
}

std::vector<std::int32_t> GiftStalls::GetGiftBuyData(std::int32_t giftId) const {
    std::string list;
    // A missing, empty or unreadable list gives an empty result, whereas HasGiftBuyData asks only
    // whether the key exists.
    if (!GiftBuyData.TryGetValue(Key(giftId), list) || list.empty()) return {};
    try {
        return StringExtend::ToInt(list, ',');
    } catch (const std::exception&) {
        return {};
    }
}

bool GiftStalls::HasGiftBuyData(std::int32_t giftId) const { return GiftBuyData.ContainsKey(Key(giftId)); }

void GiftStalls::AddGiftBuyData(std::int32_t giftId, std::int32_t storeIndex) {
    std::string list;
    if (GiftBuyData.TryGetValue(Key(giftId), list) && !list.empty())
        list += "," + Key(storeIndex);
    else
        list = Key(storeIndex);
    GiftBuyData.Set(Key(giftId), list, true);
}

void GiftStalls::RemoveGiftBuyData(std::int32_t giftId) {
    // Now that purchases are recorded, the bought list must start over with
    // the progress, or a restarted unlock-all gift would show as bought.
    const bool unlock = GiftUnlockData.Remove(Key(giftId));
    // Both entries are removed before either map is saved, and a map that had no entry is not
    // saved.
    const bool bought = GiftBuyData.Remove(Key(giftId));
    if (unlock) GiftUnlockData.Save();
    if (bought) GiftBuyData.Save();
}

void GiftStalls::CheckOfflineTime() {
    const pk::DateTime today = TodayMidnight();
    const pk::DateTime stamp = DateTimeExtend::ParseFull(today, lastLoseFocusTime);
    const double seconds =
        static_cast<double>(DateTimeExtend::TotalSeconds(today) - DateTimeExtend::TotalSeconds(stamp));
    const auto gap = static_cast<std::int32_t>(std::lround(seconds / DateTimeExtend::SecondsPerDay));
    // A stamp of the 1st read on the 4th gives a gap of 3 and 2 missed days. A clock set back
    // makes the gap negative, which counts as 0.
    const std::int32_t days = std::max(0, gap - 1);
    // The value only rises here, so a second call on the same day, with a gap of 0, does not erase
    // it.
    if (offlineDays < days) OfflineDays(days);
    LastLoseFocusTime(DateTimeExtend::ToStringFull(today));
}

void GiftStalls::AddRecordStoreIndex(std::int32_t storeIndex) {
    // Holding an index once lets RemoveStoreIndex clear it with a single removal.
    if (!RecordStoreIndexData.Contains(storeIndex)) RecordStoreIndexData.Add(storeIndex, true);
}

bool GiftStalls::IsRecordStoreIndex(std::int32_t storeIndex) const { return RecordStoreIndexData.Contains(storeIndex); }

void GiftStalls::RemoveStoreIndex(std::int32_t storeIndex) { RecordStoreIndexData.Remove(storeIndex, true); }

} // namespace UserData
