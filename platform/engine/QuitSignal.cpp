/*
 * Turns SIGINT or SIGTERM into an orderly end of the frame loop: the handler sets a flag, and the
 * attached hook polls it once per platform-events phase.
 */
#include "platform/engine/QuitSignal.h"

#include "platform/engine/Engine.h"

#include <csignal>

#include <signal.h>

namespace pk {
namespace {
// This type is one that the language lets a signal handler write.
volatile std::sig_atomic_t g_caught = 0;

extern "C" void OnQuitSignal(int) { g_caught = 1; }
} // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::Caught() { return g_caught != 0; }
void QuitSignal::Reset() { g_caught = 0; }

HookId QuitSignal::Attach(Engine& engine) {
    return engine.AddHook(FramePhase::PlatformEvents, [&engine] {
        if (!Caught()) return;
        // Cleared first, so one signal posts one pause.
        Reset();
        engine.PostApplicationPause(true);
        engine.RequestQuit();
    });
}

} // namespace pk
