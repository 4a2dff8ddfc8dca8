/*
 * Once per layout phase this sizes and lays out the live root canvases. The list of roots is
 * gathered again when the engine's tree version moves, while each root's plan carries a version of
 * its own and is collected again when that falls behind. The engine's hook holds this object's
 * address, so the destructor has to remove it.
 */
#include "platform/ui/UiSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"

namespace pk {

UiSystem::UiSystem(Engine& engine, Vector2 screenSize) : _engine(engine), _screen(Canvas::kDefaultReference) {
    SetScreenSize(screenSize);
    _hook = _engine.AddHook(FramePhase::Layout, [this] { UpdateLayout(); });
}

UiSystem::~UiSystem() { _engine.RemoveHook(_hook); }

void UiSystem::SetScreenSize(Vector2 size) {
    // The negated test refuses NaN as well. The earlier size stays in force, which during
    // construction is the default reference.
    if (!(size.x > 0 && size.y > 0)) {
        Log::Error("ui: the screen size must be above 0 on both sides");
        return;
    }
    _screen = size;
}

bool UiSystem::IsLiveRoot(const Canvas& canvas) {
    return canvas.IsActiveAndEnabled() && !canvas.IsPendingDestroy() && canvas.IsRootCanvas();
}

void UiSystem::UpdateLayout() {
    const std::uint64_t version = _engine.TreeVersion();
    if (!_rootsKnown || _rootsVersion != version) {
        _found.clear();
        for (std::size_t i = 0; i < _engine.RootCount(); ++i) _engine.Root(i).AppendComponentsInChildren(_found);
        // Plans of canvases that stay root canvases are kept; their own version tells whether they are stale.
        std::vector<Root> kept = std::move(_roots);
        _roots.clear();
        for (Canvas* canvas : _found) {
            if (!IsLiveRoot(*canvas)) continue;
            Root root;
            for (Root& old : kept)
                if (old.canvas == canvas) root = std::move(old);
            root.canvas = canvas;
            _roots.push_back(std::move(root));
        }
        // This is the version read on entry, so a change made by the passes below makes the next
        // call gather the roots again.
        _rootsVersion = version;
        _rootsKnown = true;
    }
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        Root& root = _roots[i];
        // A layout pass may change the tree for the canvases after it.
        if (_engine.TreeVersion() != version && !IsLiveRoot(*root.canvas)) continue;
        root.canvas->ApplyScreen(_screen);
        // Read after ApplyScreen, so the plan matches the tree as that call left it.
        const std::uint64_t now = _engine.TreeVersion();
        if (!root.plan.Valid() || root.planVersion != now) {
            root.plan.Collect(root.canvas->Owner());
            root.planVersion = now;
        }
        root.plan.Run();
    }
}

} // namespace pk
