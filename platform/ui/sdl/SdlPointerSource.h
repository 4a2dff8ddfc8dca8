#pragma once

#include "platform/engine/PhaseHooks.h"
#include "platform/render/Vector2.h"
#include "platform/ui/PointerEvents.h"

#include <SDL.h>

#include <map>
#include <mutex>
#include <vector>

namespace pk {

class Engine;
class EventSystem;

// Mouse, touch and typing from SDL into the event system. SDL events are
// caught as they are queued (an event watch), so whoever drains the queue,
// nothing is lost; each platform-events phase pumps SDL and posts what was
// caught. Window coordinates become screen pixels the way the SDL backend
// fits the screen into the window (centred, scaled to fit, y up). The left
// mouse button is pointer -1; fingers get the lowest free number from 0.
// Losing focus cancels every held pointer.
class SdlPointerSource {
public:
    SdlPointerSource(Engine& engine, EventSystem& events, SDL_Window* window, Vector2 screenSize);
    ~SdlPointerSource();
    SdlPointerSource(const SdlPointerSource&) = delete;
    SdlPointerSource& operator=(const SdlPointerSource&) = delete;

    // Window point to screen pixel; exposed for tests.
    static Vector2 WindowToScreen(Vector2 window, Vector2 windowSize, Vector2 screenSize);

    // What the hook runs.
    void Feed();

private:
    static int Watch(void* self, SDL_Event* event);
    void Handle(const SDL_Event& event);
    PointerId FingerId(SDL_FingerID finger, bool allocate);

    Engine& _engine;
    EventSystem& _events;
    SDL_Window* _window;
    Vector2 _screen;
    HookId _hook = 0;
    std::mutex _lock;
    std::vector<SDL_Event> _caught;
    std::map<SDL_FingerID, PointerId> _fingers;
};

} // namespace pk
