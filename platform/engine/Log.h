#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pk {

enum class LogLevel { Info, Warning, Error };

// The engine logger. Output to stderr can be switched off (the game does so at
// start-up); captures still see every line, so tests can assert on errors.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool Enabled();

    struct Entry {
        LogLevel level;
        std::string text;
    };

    // Records every line written while it lives; captures nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Entry>& Entries() const { return _entries; }
        bool Contains(std::string_view fragment, LogLevel level) const { return Count(fragment, level) > 0; }
        bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
        // The lines holding fragment, of the level if given.
        int Count(std::string_view fragment, LogLevel level) const;
        int Count(std::string_view fragment) const;
        void Clear() { _entries.clear(); }

    private:
        friend class Log;
        std::vector<Entry> _entries;
        Capture* _outer = nullptr;
    };
};

} // namespace pk
