#pragma once

#include "platform/engine/PhaseHooks.h"
#include "platform/render/Vector2.h"

namespace pk {

class Engine;

// Keeps the canvases fitted to the screen and laid out: in each layout
// phase every root canvas takes the screen size (and so its scale), then
// its tree gets one layout pass. Drawing happens in the render system's
// draw phase, where UI graphics are renderers like any other.
class UiSystem {
public:
    UiSystem(Engine& engine, Vector2 screenSize);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Vector2 ScreenSize() const { return _screen; }
    void SetScreenSize(Vector2 size);  // above 0 on both sides, else refused with a logged error

    // What the layout hook runs; callable directly when a tree must be
    // measured before the frame ends.
    void UpdateLayout();

private:
    Engine& _engine;
    Vector2 _screen;
    HookId _hook = 0;
};

} // namespace pk
