#pragma once

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The console logger for development: messages in coloured rich text
// ("<color=red>...</color>", "<b>", "<i>") and dumps of values, objects and
// collections. On a terminal the markup becomes terminal colours; elsewhere
// it is dropped and the text kept. Members whose names mark a secret
// (password, token, secret, api key, private key) are never written out.
class MDebug {
public:
    enum class Color { green = 0, black = 1, blue = 2, cyan = 3, white = 4, yellow = 5, red = 6 };

    static std::string_view ColorName(Color color);
    static std::string Message(std::string_view message, Color color = Color::green, bool bold = false,
                               bool italic = false);

    static void Log(std::string_view message, Color color = Color::green);
    static void Log(std::string_view tag, std::string_view message, Color color);
    static void LogBold(std::string_view message, Color color = Color::green, std::string_view tag = {});
    static void LogItalic(std::string_view message, Color color = Color::green, std::string_view tag = {});
    static void LogBoldItalic(std::string_view message, Color color = Color::green, std::string_view tag = {});
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogTitle() {}

    // level x 2 spaces, then 16 - level x 2 "=" (none past level 8), the
    // title, the same "=" again; as a Message in color.
    static std::string Title(std::string_view title, int level, Color color = Color::green);

    // Numbers, texts and booleans by their text; anything else as JSON.
    template <class T>
    static std::string ValueToString(const T& value);
    // One line per member of the object's JSON form: four spaces, the name
    // and " : " in bold green, the value.
    template <class T>
    static std::string ObjectMessage(const T& content) {
        return ObjectMessageOf(nlohmann::json(content));
    }

    template <class T>
    static void LogObject(const T& content, std::string_view tag = {}, Color color = Color::green);
    template <class T>
    static void LogObjects(const std::vector<T>& content, std::string_view tag = {});
    template <class T>
    static void LogArray(const std::vector<T>& content, std::string_view tag = {});
    template <class T>
    static void LogList(const std::vector<T>& content, std::string_view title = {}, std::string_view tag = {});
    template <class T>
    static void LogList2(const std::vector<std::vector<T>>& content, std::string_view tag = {});
    template <class K, class V>
    static void LogDict(const std::map<K, V>& content, std::string_view tag = {});
    template <class T>
    static void LogLine(const std::vector<T>& content, std::string_view title = {}, std::string_view tag = {});

    // When condition is false: an assertion line (for a message) and std::logic_error.
    static void Assert(bool condition, std::string_view message = {});

    static void WatchStart();
    static void WatchRStart();
    // Stops the stopwatch; the milliseconds it has counted.
    static std::int64_t WatchEnd();

    // Rich text as written out: with terminal colours, or with the markup dropped.
    static std::string ForTerminal(std::string_view rich, bool colour);
    // Colours or not regardless of where the log goes; none: colours on a terminal.
    static void SetColourOutput(std::optional<bool> colour) { _colour = colour; }

    template <class T>
    static std::string TypeName();

private:
    static std::string ObjectMessageOf(const nlohmann::json& content);
    static std::string JsonValueToString(const nlohmann::json& value);
    static void Write(pk::LogLevel level, std::string_view tag, std::string_view rich);
    static std::string TypeNameOf(const std::type_info& type);

    static inline std::optional<bool> _colour;
};

template <class T>
std::string MDebug::TypeName() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::same_as<U, std::string> || std::same_as<U, std::string_view> || std::same_as<U, const char*>)
        return "string";
    else if constexpr (std::same_as<U, bool>) return "bool";
    else if constexpr (std::same_as<U, int>) return "int";
    else if constexpr (std::same_as<U, std::int64_t>) return "long";
    else if constexpr (std::same_as<U, float>) return "float";
    else if constexpr (std::same_as<U, double>) return "double";
    else return TypeNameOf(typeid(U));
}

template <class T>
std::string MDebug::ValueToString(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::same_as<U, bool>) return value ? "true" : "false";
    else if constexpr (std::is_integral_v<U>) return std::to_string(value);
    else if constexpr (std::is_floating_point_v<U>) return nlohmann::json(value).dump();
    else if constexpr (std::convertible_to<const U&, std::string_view>) return std::string(std::string_view(value));
    else return JsonValueToString(nlohmann::json(value));
}

template <class T>
void MDebug::LogObject(const T& content, std::string_view tag, Color color) {
    Write(pk::LogLevel::Info, tag, Title(TypeName<T>(), 1, color));
    Write(pk::LogLevel::Info, tag, ObjectMessage(content));
    Write(pk::LogLevel::Info, tag, Title("End", 1, color));
}

template <class T>
void MDebug::LogObjects(const std::vector<T>& content, std::string_view tag) {
    if (content.empty()) return;
    Write(pk::LogLevel::Info, tag, Title(TypeName<T>() + " List", 1));
    for (std::size_t i = 0; i < content.size(); ++i)
        Write(pk::LogLevel::Info, tag, std::to_string(i) + "==>\n" + ObjectMessage(content[i]));
    Write(pk::LogLevel::Info, tag, Title("End", 1));
}

template <class T>
void MDebug::LogArray(const std::vector<T>& content, std::string_view tag) {
    LogList(content, {}, tag);
}

template <class T>
void MDebug::LogList(const std::vector<T>& content, std::string_view title, std::string_view tag) {
    const std::string heading = title.empty() ? TypeName<T>() + " List" : std::string(title);
    if (content.empty()) {
        if (!title.empty()) Write(pk::LogLevel::Info, tag, Title(heading, 1, Color::yellow));
        return;
    }
    Write(pk::LogLevel::Info, tag, Title(heading, 1));
    for (std::size_t i = 0; i < content.size(); ++i)
        Write(pk::LogLevel::Info, tag, std::to_string(i) + "==>" + ValueToString(content[i]));
    Write(pk::LogLevel::Info, tag, Title("End", 1));
}

template <class T>
void MDebug::LogList2(const std::vector<std::vector<T>>& content, std::string_view tag) {
    if (content.empty()) return;
    Write(pk::LogLevel::Info, tag, Title(TypeName<T>() + " List", 1));
    for (std::size_t i = 0; i < content.size(); ++i)
        for (std::size_t j = 0; j < content[i].size(); ++j)
            Write(pk::LogLevel::Info, tag,
                  std::to_string(i) + "," + std::to_string(j) + "==>" + ValueToString(content[i][j]));
    Write(pk::LogLevel::Info, tag, Title("End", 1));
}

template <class K, class V>
void MDebug::LogDict(const std::map<K, V>& content, std::string_view tag) {
    if (content.empty()) return;
    Write(pk::LogLevel::Info, tag, Title(TypeName<V>() + " Dict", 1));
    for (const auto& [key, value] : content)
        Write(pk::LogLevel::Info, tag, ValueToString(key) + "==>" + ValueToString(value));
    Write(pk::LogLevel::Info, tag, Title("End", 1));
}

template <class T>
void MDebug::LogLine(const std::vector<T>& content, std::string_view title, std::string_view tag) {
    if (content.empty()) return;
    Write(pk::LogLevel::Info, tag, Title(title.empty() ? TypeName<T>() + " List" : std::string(title), 1));
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) line += (i ? "," : "") + ValueToString(content[i]);
    Write(pk::LogLevel::Info, tag, line);
    Write(pk::LogLevel::Info, tag, Title("End", 1));
}
