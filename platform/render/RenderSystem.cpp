#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderable.h"

namespace pk {

RenderSystem::RenderSystem(Engine& engine, RenderBackend& backend) : _engine(engine), _backend(backend) {
    _hook = _engine.AddHook(FramePhase::Draw, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() { _engine.RemoveHook(_hook); }

void RenderSystem::RenderFrame() {
    const Vector2 screen = _backend.ScreenSize();
    Camera* camera = Camera::Main();
    if (camera != nullptr) {
        camera->SetPixelSize(screen);
        _warnedNoCamera = false;
    } else if (!_warnedNoCamera) {
        Log::Warning("render: no active camera; world renderers draw nothing");
        _warnedNoCamera = true;
    }

    _list.Clear();
    RenderContext context{_list, camera, screen};
    for (std::size_t i = 0; i < _engine.RootCount(); ++i) {
        for (Renderable* r : _engine.Root(i).GetComponentsInChildren<Renderable>()) {
            if (r->IsActiveAndEnabled() && !r->IsPendingDestroy()) r->Draw(context);
        }
    }
    _list.Sort();
    _backend.Present(_list, camera != nullptr ? camera->BackgroundColor() : Color::Black());
}

} // namespace pk
