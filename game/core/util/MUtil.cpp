/*
 * Implements the helpers for timer texts, network checks, text trimming, colour parsing,
 * timestamps and reading values out of std::any. The timer functions split a value into magnitude
 * and sign first, then lay out the fields from the unsigned magnitude. The network check asks an
 * installed probe if there is one, and otherwise lists the machine's interfaces and tests their
 * merged flags. That probe is the only state kept between calls; the other results depend on the
 * arguments or on the system.
 */
#include "game/core/util/MUtil.h"

#include "game/core/util/DateTimeExtend.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <cstdio>
#include <stdexcept>

#include <cxxabi.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace MUtil {
namespace {

std::function<bool()>& NetworkProbe() {
    static std::function<bool()> probe;
    return probe;
}

// The length in bytes of the UTF-8 sequence that starts with `lead`; 1 for a
// byte that cannot start one, so a broken text still advances.
std::size_t SequenceLength(unsigned char lead) {
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only begin overlong forms, and
    // bytes above 0xF4 would pass U+10FFFF, so all of these count as 1.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Pads to two digits but never cuts: 5 gives "05" and 100 gives "100". The buffer has room for the
// 20 digits of the largest 64-bit value.
std::string Two(std::uint64_t v) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02llu", static_cast<unsigned long long>(v));
    return buffer;
}

// Negates in unsigned arithmetic, because negating the smallest int64 as a signed value would
// overflow.
std::uint64_t Magnitude(std::int64_t n) {
    return n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

std::string Sign(std::int64_t n) { return n < 0 ? "-" : ""; }

} // namespace

std::string Helper::FormatTimer(std::int64_t nTime, bool bShowHours, bool bShifty) {
    const std::uint64_t t = Magnitude(nTime);
    // 3725 s without hours gives "62:05"; with hours it gives "01:02:05".
    if (!bShowHours || (bShifty && t < 3600)) return Sign(nTime) + Two(t / 60) + ":" + Two(t % 60);
    return Sign(nTime) + Two(t / 3600) + ":" + Two(t % 3600 / 60) + ":" + Two(t % 60);
}

std::string Helper::FormatTimerD(std::int64_t n_time) {
    const std::uint64_t t = Magnitude(n_time);
    // 90000 s gives "1d 1h"; leftover minutes and seconds are dropped.
    if (t > 86399) return Sign(n_time) + std::to_string(t / 86400) + "d " + std::to_string(t % 86400 / 3600) + "h";
    return FormatTimer(n_time, true, false);
}

std::string Helper::FormatTimeHHMMOrMMSS(std::int64_t nTime) {
    const std::uint64_t t = Magnitude(nTime);
    if (t >= 3600) return Sign(nTime) + Two(t / 3600) + ":" + Two(t % 3600 / 60);
    return Sign(nTime) + Two(t / 60) + ":" + Two(t % 60);
}

bool Helper::AnyReachable(std::span<const NetworkInterface> interfaces) {
    for (const NetworkInterface& i : interfaces)
        if (i.up && i.running && !i.loopback && i.hasAddress) return true;
    return false;
}

std::vector<NetworkInterface> Helper::ListInterfaces() {
    std::vector<NetworkInterface> list;
    ifaddrs* all = nullptr;
    // A failed query gives an empty list, which AnyReachable answers with false.
    if (getifaddrs(&all) != 0) return list;
    // One entry per address: merge them by interface name.
    for (const ifaddrs* a = all; a != nullptr; a = a->ifa_next) {
        const std::string name = a->ifa_name ? a->ifa_name : "";
        NetworkInterface* found = nullptr;
        for (NetworkInterface& i : list)
            if (i.name == name) found = &i;
        // emplace_back may move the elements, so this pointer is used only within the current pass
        // and looked up again for the next entry.
        if (!found) found = &list.emplace_back(NetworkInterface{.name = name});
        // Flags are only ever switched on, so a later entry without an address cannot undo what an
        // earlier one of the same interface reported.
        found->up = found->up || (a->ifa_flags & IFF_UP) != 0;
        found->running = found->running || (a->ifa_flags & IFF_RUNNING) != 0;
        found->loopback = found->loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null for an interface without an address; it then counts as having none.
        const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
        found->hasAddress = found->hasAddress || family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(all);
    return list;
}

bool Helper::IsNetworkReachability() {
    // An empty std::function tests false, which is how clearing the probe brings back the real
    // check.
    if (const auto& probe = NetworkProbe()) return probe();
    return AnyReachable(ListInterfaces());
}

void Helper::SetNetworkProbe(std::function<bool()> probe) { NetworkProbe() = std::move(probe); }

std::string Helper::LimitLength(std::string_view va, int bLen) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = va.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // Blanks are trimmed before the cut, so a cut just after an inner blank leaves that blank at
    // the end: "ab cd" at 3 bytes gives "ab ".
    va = va.substr(first, va.find_last_not_of(blanks) - first + 1);
    std::size_t end = 0;
    long long used = 0;
    while (end < va.size()) {
        // A sequence broken off by the end of the text is clipped to the bytes left, so end never
        // passes va.size().
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(va[end])), va.size() - end);
        // A character beyond U+FFFF is two UTF-16 units of 3 bytes each.
        const long long cost = length == 4 ? 6 : static_cast<long long>(length);
        // With bLen 5, "a", a two-byte letter and an emoji cost 1, 2 and 6: the emoji would make
        // 9, so the first two are kept. A zero or negative bLen keeps nothing.
        if (used + cost > bLen) break;
        used += cost;
        end += length;
    }
    return std::string(va.substr(0, end));
}

pk::Color Helper::ColorFromHex(std::string_view hexString) {
    if (hexString.empty()) return pk::Color::Black();
    std::string_view digits = hexString;
    if (digits.front() == '#') digits.remove_prefix(1);
    if (digits.size() != 6 && digits.size() != 8)
        throw std::invalid_argument("ColorFromHex: \"" + std::string(hexString) + "\" is not RRGGBB or RRGGBBAA");
    // Alpha starts at 1, so a six-digit colour comes out opaque.
    float channel[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        const int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            throw std::invalid_argument("ColorFromHex: \"" + std::string(hexString) + "\" holds a non-hexadecimal digit");
        // "80" is 8 * 16 + 0 = 128, which becomes about 0.502.
        channel[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

std::int64_t Helper::DateTimeToTimeStamp(const pk::DateTime& time) { return DateTimeExtend::TotalMilliseconds(time); }

pk::DateTime Helper::TimeStampToDateTime(std::int64_t date) { return DateTimeExtend::TimeStampToDateTimeUTC(date); }

std::int64_t Helper::BitConvert(std::string_view identifier) {
    if (identifier.size() < 8)
        throw std::invalid_argument("BitConvert: \"" + std::string(identifier) + "\" has fewer than eight bytes");
    std::uint64_t bits = 0;
    // Goes from byte 7 down to byte 0, so the first character ends up in the lowest eight bits:
    // "ABCDEFGH" gives 0x4847464544434241. The cast to unsigned char keeps bytes above 0x7F from
    // sign-extending over the others.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(identifier[static_cast<std::size_t>(i)]);
    return static_cast<std::int64_t>(bits);
}

bool Object::AsBool(const std::any& data) { return data.has_value() && std::any_cast<bool>(data); }

std::string Object::AsString(const std::any& data) {
    if (!data.has_value()) return {};
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, so other
    // types go on to the std::string cast below. A stored null pointer reads as an empty text.
    if (const auto* text = std::any_cast<const char*>(&data)) return *text ? *text : "";
    return std::any_cast<const std::string&>(data);
}

std::int32_t Object::AsInt(const std::any& data) {
    // The type must match exactly: a stored long or bool is not converted and reads as 0.
    const auto* value = std::any_cast<std::int32_t>(&data);
    return value ? *value : 0;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          std::free);
    // Falls back to the raw type name when demangling fails.
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

} // namespace MUtil
