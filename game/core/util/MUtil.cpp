#include "game/core/util/MUtil.h"

#include <cstdio>

namespace MUtil {
namespace {

std::string Two(std::uint64_t v) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02llu", static_cast<unsigned long long>(v));
    return buffer;
}

std::uint64_t Magnitude(std::int64_t n) {
    return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

std::string Sign(std::int64_t n) { return n < 0 ? "-" : ""; }

} // namespace

std::string Helper::FormatTimer(std::int64_t nTime, bool bShowHours, bool bShifty) {
    const std::uint64_t t = Magnitude(nTime);
    if (!bShowHours || (bShifty && t < 3600)) return Sign(nTime) + Two(t / 60) + ":" + Two(t % 60);
    return Sign(nTime) + Two(t / 3600) + ":" + Two(t % 3600 / 60) + ":" + Two(t % 60);
}

std::string Helper::FormatTimerD(std::int64_t n_time) {
    const std::uint64_t t = Magnitude(n_time);
    if (t > 86399) return Sign(n_time) + std::to_string(t / 86400) + "d " + std::to_string(t % 86400 / 3600) + "h";
    return FormatTimer(n_time, true, false);
}

std::string Helper::FormatTimeHHMMOrMMSS(std::int64_t nTime) {
    const std::uint64_t t = Magnitude(nTime);
    if (t >= 3600) return Sign(nTime) + Two(t / 3600) + ":" + Two(t % 3600 / 60);
    return Sign(nTime) + Two(t / 60) + ":" + Two(t % 60);
}

} // namespace MUtil
