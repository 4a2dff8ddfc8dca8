#pragma once

#include <cstdint>
#include <string>

namespace MUtil {

// Timer texts. Fields are joined by ":" and have at least two digits; a
// negative time is written as "-" and the text of its absolute value.
class Helper {
public:
    // MM:SS (minutes counted in full), or HH:MM:SS with bShowHours, which
    // falls back to MM:SS under an hour when bShifty is set.
    static std::string FormatTimer(std::int64_t nTime, bool bShowHours, bool bShifty);
    static std::string FormatTimerH(std::int64_t nTime) { return FormatTimer(nTime, true, false); }
    static std::string FormatTimerH(std::int64_t nTime, bool bShifty) { return FormatTimer(nTime, true, bShifty); }
    static std::string FormatTimerM(std::int64_t nTime) { return FormatTimer(nTime, false, false); }
    static std::string FormatTimerM(std::int64_t nTime, bool bShifty) { return FormatTimer(nTime, false, bShifty); }
    // "Nd Hh" beyond a day (86399 s), else HH:MM:SS.
    static std::string FormatTimerD(std::int64_t n_time);
    // HH:MM from an hour up, else MM:SS.
    static std::string FormatTimeHHMMOrMMSS(std::int64_t nTime);
};

} // namespace MUtil
