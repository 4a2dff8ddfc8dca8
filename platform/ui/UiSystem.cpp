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
    if (!(size.x > 0 && size.y > 0)) {
        Log::Error("ui: the screen size must be above 0 on both sides");
        return;
    }
    _screen = size;
}

void UiSystem::UpdateLayout() {
    for (std::size_t i = 0; i < _engine.RootCount(); ++i) {
        for (Canvas* canvas : _engine.Root(i).GetComponentsInChildren<Canvas>()) {
            if (!canvas->IsActiveAndEnabled() || canvas->IsPendingDestroy() || !canvas->IsRootCanvas()) continue;
            canvas->ApplyScreen(_screen);
            LayoutRebuilder::Rebuild(canvas->Owner());
        }
    }
}

} // namespace pk
