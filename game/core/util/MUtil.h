#pragma once

#include "game/core/util/EnumExtend.h"

#include "platform/engine/Clock.h"
#include "platform/render/Color.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MUtil {

// One network interface as the machine reports it.
struct NetworkInterface {
    std::string name;
    bool up = false;        // administratively up
    bool running = false;   // has a carrier
    bool loopback = false;
    bool hasAddress = false;  // holds an IPv4 or IPv6 address
};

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

    // Whether a network can be reached through some interface other than
    // loopback that is up, running and addressed (a carrier or local network).
    static bool IsNetworkReachability();
    // Replaces the machine's answer (tests, offline runs); empty restores it.
    static void SetNetworkProbe(std::function<bool()> probe);
    static bool AnyReachable(std::span<const NetworkInterface> interfaces);
    static std::vector<NetworkInterface> ListInterfaces();

    // The trimmed text cut to its longest prefix of at most bLen bytes in
    // UTF-8, counted per UTF-16 unit (a character beyond U+FFFF counts 3 + 3);
    // characters are never split.
    static std::string LimitLength(std::string_view va, int bLen);
    // "RRGGBB" or "RRGGBBAA", "#" optional; black for an empty text. Any other
    // text throws std::invalid_argument.
    static pk::Color ColorFromHex(std::string_view hexString);
    // Milliseconds since 1970-01-01 00:00:00 on the reading's own clock, and back.
    static std::int64_t DateTimeToTimeStamp(const pk::DateTime& time);
    static pk::DateTime TimeStampToDateTime(std::int64_t date);
    // The first eight UTF-8 bytes as a little-endian 64-bit integer; a text
    // of fewer than eight bytes throws std::invalid_argument.
    static std::int64_t BitConvert(std::string_view identifier);

    // A new T built with the constructor that takes args.
    template <class T, class... Args>
    static std::unique_ptr<T> CreateObject(Args&&... args) {
        return std::make_unique<T>(std::forward<Args>(args)...);
    }
    // The value named by text; an undeclared name throws std::invalid_argument.
    template <NamedEnum E>
    static E StringToEnum(std::string_view text) {
        return EnumExtend::_type<E>(text);
    }
};

// The readable full name of a type ("Ns::Class").
std::string TypeName(const std::type_info& type);
// T's full name followed by text.
template <class T>
std::string Name(std::string_view text) {
    return TypeName(typeid(T)) + std::string(text);
}

// Values of a dynamically typed holder (scene data and the like).
class Object {
public:
    // False when empty; a value of another type throws std::bad_any_cast.
    static bool AsBool(const std::any& data);
    // Empty when empty; a std::string or a C text, else std::bad_any_cast.
    static std::string AsString(const std::any& data);
    // 0 when empty or holding anything but a 32-bit integer.
    static std::int32_t AsInt(const std::any& data);
};

} // namespace MUtil
