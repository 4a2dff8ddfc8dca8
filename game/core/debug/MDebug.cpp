/*
 * Wraps messages in rich-text markup, turns that markup into terminal codes or drops it, and
 * passes the line to pk::Log. The Log variants build their text with Message and go through Write,
 * which adds the tag and calls ForTerminal. JSON dumps pass through Masked or IsSecretName first,
 * so a secret is replaced before it becomes text. The stopwatch is one shared state for the whole
 * program.
 */
#include "game/core/debug/MDebug.h"

#include "platform/engine/Clock.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// Both tables follow the order of MDebug::Color, so one index serves the enum, the name and the
// ANSI code: red is 6, code 31.
constexpr std::string_view kColorNames[] = {"green", "black", "blue", "cyan", "white", "yellow", "red"};
constexpr std::string_view kAnsi[] = {"32", "30", "34", "36", "37", "33", "31"};

// Case, "_" and "-" are dropped before the search, so "API_Key" is tested as "apikey". A match
// anywhere in the name counts: "tokenCount" is masked too.
bool IsSecretName(std::string_view name) {
    std::string lower;
    for (char c : name)
        if (c != '_' && c != '-') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view word : {"password", "passwd", "secret", "token", "apikey", "privatekey"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

// Secrets inside nested objects are hidden too.
nlohmann::json Masked(const nlohmann::json& value) {
    if (value.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        // A secret name hides its whole value, even an object or array, so neither its shape nor
        // its size shows.
        for (const auto& [name, member] : value.items()) out[name] = IsSecretName(name) ? nlohmann::json("***") : Masked(member);
        return out;
    }
    if (value.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& element : value) out.push_back(Masked(element));
        return out;
    }
    return value;
}

// elapsed sums the finished runs; started has meaning only while running is true.
struct StopWatch {
    double started = 0;
    double elapsed = 0;  // seconds
    bool running = false;
};
StopWatch ms_stopwatch;

double Now() { return pk::Clock::Current().RealtimeSinceStartup(); }

} // namespace

std::string_view MDebug::ColorName(Color color) {
    // A value outside the enum, negative ones included, becomes an index past the table and gives
    // "white".
    const auto i = static_cast<std::size_t>(color);
    return i < std::size(kColorNames) ? kColorNames[i] : "white";
}

std::string MDebug::Message(std::string_view message, Color color, bool bold, bool italic) {
    std::string text = "<color=" + std::string(ColorName(color)) + ">" + std::string(message) + "</color>";
    if (bold) text = "<b>" + text + "</b>";
    if (italic) text = "<i>" + text + "</i>";
    return text;
}

std::string MDebug::Title(std::string_view title, int level, Color color) {
    const std::string spaces(static_cast<std::size_t>(std::max(0, level * 2)), ' ');
    // Clamped before the cast, because a negative int would turn into a huge length. Level 1 gives
    // 2 spaces and 14 "=" on each side; level 9 gives 18 spaces and none.
    const std::string rule(static_cast<std::size_t>(std::max(0, 16 - level * 2)), '=');
    return Message(spaces + rule + std::string(title) + rule, color);
}

void MDebug::Write(pk::LogLevel level, std::string_view tag, std::string_view rich) {
    // A choice made through SetColourOutput wins; otherwise colours need an enabled log and stderr
    // on a terminal, which keeps escape codes out of redirected output.
    const bool colour = _colour.value_or(pk::Log::Enabled() && ::isatty(STDERR_FILENO) == 1);
    std::string line = tag.empty() ? "#" : "#" + std::string(tag) + "#";
    line += rich;
    pk::Log::Write(level, ForTerminal(line, colour));
}

void MDebug::Log(std::string_view message, Color color) { Write(pk::LogLevel::Info, {}, Message(message, color)); }

void MDebug::Log(std::string_view tag, std::string_view message, Color color) {
    Write(pk::LogLevel::Info, tag, Message(message, color));
}

void MDebug::LogBold(std::string_view message, Color color, std::string_view tag) {
    Write(pk::LogLevel::Info, tag, Message(message, color, true, false));
}

void MDebug::LogItalic(std::string_view message, Color color, std::string_view tag) {
    Write(pk::LogLevel::Info, tag, Message(message, color, false, true));
}

void MDebug::LogBoldItalic(std::string_view message, Color color, std::string_view tag) {
    Write(pk::LogLevel::Info, tag, Message(message, color, true, true));
}

void MDebug::LogWarning(std::string_view message) { Write(pk::LogLevel::Info, "Warning", Message(message, Color::yellow)); }

// Bypasses Write, so the message gets no tag and any markup in it is passed on as it stands.
void MDebug::LogError(std::string_view message) { pk::Log::Error(message); }

void MDebug::Assert(bool condition, std::string_view message) {
    if (condition) return;
    if (!message.empty()) pk::Log::Error("#Assert#" + std::string(message));
    throw std::logic_error(message.empty() ? "assertion failed" : std::string(message));
}

std::string MDebug::JsonValueToString(const nlohmann::json& value) {
    // Strings are returned as they are, since dump would add quotes and escapes.
    if (value.is_string()) return value.get<std::string>();
    return Masked(value).dump();
}

std::string MDebug::ObjectMessageOf(const nlohmann::json& content) {
    if (!content.is_object()) return "    " + JsonValueToString(content);
    std::string out;
    for (const auto& [name, value] : content.items()) {
        if (!out.empty()) out += "\n";
        // The name is checked here because JsonValueToString receives the value without it.
        out += "    " + Message(name + " : ", Color::green, true) +
               (IsSecretName(name) ? std::string("***") : JsonValueToString(value));
    }
    return out;
}

std::string MDebug::TypeNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Resumes without clearing elapsed, so several start and end pairs add up; WatchRStart begins
// again from zero.
void MDebug::WatchStart() {
    if (ms_stopwatch.running) return;
    ms_stopwatch.started = Now();
    ms_stopwatch.running = true;
}

void MDebug::WatchRStart() {
    ms_stopwatch.elapsed = 0;
    ms_stopwatch.started = Now();
    ms_stopwatch.running = true;
}

std::int64_t MDebug::WatchEnd() {
    if (ms_stopwatch.running) {
        ms_stopwatch.elapsed += Now() - ms_stopwatch.started;
        ms_stopwatch.running = false;
    }
    // The small addition offsets binary rounding before floor: 1.005 s times 1000 is
    // 1004.9999999999999 and would otherwise count as 1004 ms.
    return static_cast<std::int64_t>(std::floor(ms_stopwatch.elapsed * 1000 + 1e-6));
}

// Only the markup Message writes is read as markup; any other "<" stays text.
std::string MDebug::ForTerminal(std::string_view rich, bool colour) {
    std::string out;
    std::vector<std::string> styles;  // open codes, innermost last
    // A reset clears every style at once, so the ones still open are replayed after it. Closing
    // bold inside red writes code 0, then 31.
    auto apply = [&] {
        if (!colour) return;
        out += "\x1b[0m";
        for (const std::string& code : styles) out += "\x1b[" + code + "m";
    };
    std::size_t i = 0;
    while (i < rich.size()) {
        const std::string_view rest = rich.substr(i);
        auto take = [&](std::string_view tag) {
            if (!rest.starts_with(tag)) return false;
            i += tag.size();
            return true;
        };
        if (take("<b>")) {
            styles.emplace_back("1");
            apply();
            continue;
        }
        if (take("<i>")) {
            styles.emplace_back("3");
            apply();
            continue;
        }
        if (rest.starts_with("<color=")) {
            const std::size_t end = rest.find('>');
            // end counts from the start of rest: in "<color=red>" it is 10, the name is the 3
            // characters from 7, and i moves on by 11. An unknown name, or a missing ">", falls
            // through and the "<" is copied as text.
            const std::string_view name = end == std::string_view::npos ? std::string_view{} : rest.substr(7, end - 7);
            const auto known = std::find(std::begin(kColorNames), std::end(kColorNames), name);
            if (known != std::end(kColorNames)) {
                styles.emplace_back(kAnsi[known - std::begin(kColorNames)]);
                apply();
                i += end + 1;
                continue;
            }
        }
        // A closing tag pops the innermost style whatever its kind, which fits the strict nesting
        // Message writes. With no style open it stays text.
        if (!styles.empty() && (take("</b>") || take("</i>") || take("</color>"))) {
            styles.pop_back();
            apply();
            continue;
        }
        out += rich[i++];
    }
    // Styles left open are reset here so they don't colour later terminal output.
    if (colour && !styles.empty()) out += "\x1b[0m";
    return out;
}
