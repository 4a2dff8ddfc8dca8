/*
 * Copies each line to the open captures, then prints it to stderr if output is enabled. Open
 * captures form a linked list from g_capture outwards through _outer; construction pushes onto it
 * and destruction pops.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace pk {
namespace {
bool g_enabled = true;
Log::Capture* g_capture = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    for (Capture* c = g_capture; c != nullptr; c = c->_outer) c->_entries.push_back({level, std::string(text)});
    // A string_view need not end in a null byte, so its length is passed as the precision.
    if (g_enabled) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }

Log::Capture::Capture() : _outer(g_capture) { g_capture = this; }

Log::Capture::~Capture() {
    // Captures are scoped, so the innermost one is always the one that ends.
    g_capture = _outer;
}

int Log::Capture::Count(std::string_view fragment, LogLevel level) const {
    int n = 0;
    // The bool adds 0 or 1, so a line holding fragment twice still counts once.
    for (const auto& e : _entries) n += e.level == level && e.text.find(fragment) != std::string::npos;
    return n;
}

int Log::Capture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& e : _entries) n += e.text.find(fragment) != std::string::npos;
    return n;
}

} // namespace pk
