#pragma once

#include "platform/engine/PhaseHooks.h"
#include "platform/render/Vector2.h"
#include "platform/ui/LayoutRebuilder.h"

#include <cstdint>
#include <vector>

namespace pk {

class Canvas;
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
    // A root canvas and its layout pass, gathered again only after the tree changed.
    struct Root {
        Canvas* canvas = nullptr;
        LayoutRebuilder::Plan plan;
        std::uint64_t planVersion = 0;
    };
    static bool IsLiveRoot(const Canvas& canvas);

    Engine& _engine;
    Vector2 _screen;
    HookId _hook = 0;
    std::vector<Root> _roots;
    std::vector<Canvas*> _found;
    std::uint64_t _rootsVersion = 0;
    bool _rootsKnown = false;
};

} // namespace pk
