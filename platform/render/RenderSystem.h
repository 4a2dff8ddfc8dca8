#pragma once

#include "platform/engine/PhaseHooks.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace pk {

class Engine;
class RenderBackend;
class Renderable;

// Turns the scene into one frame each draw phase: asks every active renderer
// for its entries in hierarchy order, sorts them and hands them to the
// backend. The world is seen through the main camera, whose background
// clears the frame (black without a camera).
class RenderSystem {
public:
    RenderSystem(Engine& engine, RenderBackend& backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // What the draw hook runs; callable directly by tests and tools.
    void RenderFrame();
    const DrawList& LastFrame() const { return _list; }

private:
    Engine& _engine;
    RenderBackend& _backend;
    DrawList _list;
    HookId _hook = 0;
    bool _warnedNoCamera = false;
    // The renderers in hierarchy order, gathered again only after the tree changed.
    std::vector<Renderable*> _renderers;
    std::uint64_t _renderersVersion = 0;
    bool _renderersKnown = false;
};

} // namespace pk
