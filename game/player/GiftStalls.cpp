#include "game/player/GiftStalls.h"

#include "game/core/util/DateTimeExtend.h"

namespace UserData {

std::string GiftNowText() { return DateTimeExtend::ToStringFull(pk::Clock::Current().LocalDate()); }

std::string GiftTodayText() {
    const pk::DateTime now = pk::Clock::Current().LocalDate();
    return DateTimeExtend::ToStringFull(DateTimeExtend::Make(now.year, now.month, now.day));
}

} // namespace UserData
