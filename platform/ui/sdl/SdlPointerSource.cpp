/*
 * Carries SDL input to the event system in two steps. Watch copies the wanted events into a list
 * under a lock while SDL queues them. Feed pumps SDL, takes the list and passes each event to
 * Handle, which filters it, converts its position and posts it. The list is what the two sides
 * share; the finger map is used from Feed's side alone.
 */
#include "platform/ui/sdl/SdlPointerSource.h"

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>

namespace pk {

SdlPointerSource::SdlPointerSource(Engine& engine, EventSystem& events, SDL_Window* window, Vector2 screenSize)
    : _engine(engine), _events(events), _window(window), _screen(screenSize) {
    SDL_AddEventWatch(&SdlPointerSource::Watch, this);
    _hook = _engine.AddHook(FramePhase::PlatformEvents, [this] { Feed(); });
}

SdlPointerSource::~SdlPointerSource() {
    // Both registrations hold this object's address, so both end before its members go.
    _engine.RemoveHook(_hook);
    SDL_DelEventWatch(&SdlPointerSource::Watch, this);
}

int SdlPointerSource::Watch(void* self, SDL_Event* event) {
    switch (event->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_TEXTINPUT:
    case SDL_KEYDOWN:
    case SDL_WINDOWEVENT:
    case SDL_APP_WILLENTERBACKGROUND: {
        // Some platforms queue touches from another thread.
        auto* source = static_cast<SdlPointerSource*>(self);
        const std::lock_guard guard(source->_lock);
        source->_caught.push_back(*event);
        break;
    }
    default: break;
    }
    // SDL ignores the result of an event watch; the event stays queued for other readers.
    return 1;
}

Vector2 SdlPointerSource::WindowToScreen(Vector2 window, Vector2 windowSize, Vector2 screenSize) {
    // The smaller ratio fits the whole screen and leaves bars on the other axis. A 720x1280 screen
    // in a 1440x1280 window has scale 1 and starts at x 360, so window point (360, 0) becomes (0,
    // 1280), the top-left corner with y up. Points on the bars come out beyond the screen's edges,
    // not clamped.
    const float scale = std::min(windowSize.x / screenSize.x, windowSize.y / screenSize.y);
    // A window with a zero side would divide by zero below.
    if (!(scale > 0)) return {};
    const Vector2 placed = screenSize * scale;
    const Vector2 origin = (windowSize - placed) * 0.5f;
    const Vector2 p = (window - origin) * (1 / scale);
    return {p.x, screenSize.y - p.y};
}

// A new finger takes the lowest number that no held finger uses: with 0 and 2 taken it gets 1.
// Without allocate an unknown finger gives -2, which is negative so that Handle drops it, and
// differs from the mouse's -1.
PointerId SdlPointerSource::FingerId(SDL_FingerID finger, bool allocate) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
    if (!allocate) return -2;
    PointerId id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, used] : _fingers) taken = taken || used == id;
        // Leaving here skips the loop's increment, so id stays at the free number.
        if (!taken) break;
    }
    _fingers[finger] = id;
    return id;
}

void SdlPointerSource::Feed() {
    // Pumping can run Watch on this thread, and Watch takes the same non-recursive lock, so this
    // must come before locking.
    SDL_PumpEvents();
    std::vector<SDL_Event> caught;
    {
        const std::lock_guard guard(_lock);
        // Swapping keeps the lock short; events caught during handling wait for the next Feed.
        caught.swap(_caught);
    }
    for (const SDL_Event& e : caught) Handle(e);
}

void SdlPointerSource::Handle(const SDL_Event& e) {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    const Vector2 windowSize{static_cast<float>(w), static_cast<float>(h)};
    const auto onWindow = [&](Uint32 windowId) { return windowId == SDL_GetWindowID(_window); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as fingers; SDL's mouse copies of them would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !onWindow(e.button.windowID)) return;
        _events.Post({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, kMousePointer,
                      WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, windowSize, _screen)});
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !onWindow(e.motion.windowID)) return;
        _events.Post({PointerPhase::Move, kMousePointer,
                      WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, windowSize, _screen)});
        return;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        _events.PostScroll(e.wheel.preciseY);
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // These are SDL's touch copies of the mouse, which the mouse cases already post.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // units first.
        const Vector2 at = WindowToScreen({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y}, windowSize, _screen);
        const PointerId id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        // Drops moves and lifts of fingers without a recorded press, such as those still down
        // after a cancel.
        if (id < 0) return;
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
        _events.Post({phase, id, at});
        if (phase == PointerPhase::Up) _fingers.erase(e.tfinger.fingerId);
        return;
    }
    case SDL_TEXTINPUT: _events.PostText(e.text.text); return;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) _events.PostEditKey(EditKey::Backspace);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) _events.PostEditKey(EditKey::Return);
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST || !onWindow(e.window.windowID)) return;
        [[fallthrough]];
    case SDL_APP_WILLENTERBACKGROUND:
        _events.PostCancelAll();
        _fingers.clear();
        return;
    default: return;
    }
}

} // namespace pk
