#include "platform/device/Browser.h"

#include "platform/engine/Log.h"
#include "platform/engine/TextCompare.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace pk {
namespace {

Browser g_system;
Browser* g_current = &g_system;

} // namespace

Browser& Browser::Current() { return *g_current; }
void Browser::SetCurrent(Browser* browser) { g_current = browser ? browser : &g_system; }

bool Browser::IsWebAddress(std::string_view address) {
    std::size_t rest = 0;
    if (StartsWithNoCase(address, "https://")) rest = 8;
    else if (StartsWithNoCase(address, "http://")) rest = 7;
    else return false;
    // The cast keeps bytes from 0x80 up from comparing as negative, and so being refused, where
    // char is signed.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme.
    const std::string_view host = address.substr(rest, address.find_first_of("/?#", rest) - rest);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool Browser::OpenURL(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("browser: not a web address, not opened: \"" + std::string(address) + "\"");
        return false;
    }
    return Launch(std::string(address));
}

bool Browser::Launch(const std::string& address) {
    // The address is one argument of its own: nothing in it is read by a shell.
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error code itself, so strerror takes that and not errno.
    const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning(std::string("browser: cannot start xdg-open (") + std::strerror(error) + "); the address was " +
                     address);
        return false;
    }
    // Reaped aside, so that no finished child lingers; it touches no game state.
    std::thread([pid] {
        // pid is captured by value because this thread can outlive Launch. A wait interrupted by a
        // signal is repeated.
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace pk
