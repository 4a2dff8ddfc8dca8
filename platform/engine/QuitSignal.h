#pragma once

#include "platform/engine/PhaseHooks.h"

namespace pk {

class Engine;

// SIGINT and SIGTERM end the program the way a phone ends an app: an
// application pause, then the end of the loop. The handler only sets a flag;
// a second signal, after the first was caught, takes the default action, so
// a stuck program can still be stopped.
class QuitSignal {
public:
    static void Install();
    static bool Caught();
    static void Reset();
    // A platform-events hook that turns a caught signal into a pause posted
    // for that same frame and a quit request; the loop ends after the frame.
    static HookId Attach(Engine& engine);
};

} // namespace pk
