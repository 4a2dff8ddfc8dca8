#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderable.h"

namespace pk {

RenderSystem::RenderSystem(Engine& engine, RenderBackend& backend) : _engine(engine), _backend(backend) {
    // The hook captures this, so the destructor must remove it, and the engine must still exist
    // then.
    _hook = _engine.AddHook(FramePhase::Draw, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() { _engine.RemoveHook(_hook); }

void RenderSystem::RenderFrame() {
    const Vector2 screen = _backend.ScreenSize();
    Camera* camera = Camera::Main();
    if (camera != nullptr) {
        camera->SetPixelSize(screen);
        _warnedNoCamera = false;
    }

    _list.Clear();
    RenderContext context{_list, camera, screen};
    const std::uint64_t version = _engine.TreeVersion();
    if (!_renderersKnown || _renderersVersion != version) {
        _renderers.clear();
        for (std::size_t i = 0; i < _engine.RootCount(); ++i) _engine.Root(i).AppendComponentsInChildren(_renderers);
        // Marking for destruction changes the version too, so this holds until the next change.
        std::erase_if(_renderers, [](const Renderable* r) { return r->IsPendingDestroy(); });
        _renderersVersion = version;
        _renderersKnown = true;
    }
    for (Renderable* r : _renderers) {
        // Nothing is freed during drawing, but a renderer may mark others for destruction.
        if (!r->IsActiveAndEnabled()) continue;
        if (_engine.TreeVersion() != version && r->IsPendingDestroy()) continue;
        // Only a world renderer misses the camera; screens of UI alone draw without one.
        if (camera == nullptr && !_warnedNoCamera && r->NeedsCamera()) {
            Log::Warning("render: no active camera; world renderers draw nothing");
            _warnedNoCamera = true;
        }
        r->Draw(context);
    }
    _list.Sort();
    _backend.Present(_list, camera != nullptr ? camera->BackgroundColor() : Color::Black());
}

} // namespace pk
