#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pk {

// The phases of one frame, in the order they run.
enum class FramePhase {
    PlatformEvents,   // hooks poll the device (lifecycle, pointer, HTTP, native
                      // messages); then queued pause/focus events are delivered
    PointerDispatch,
    Start,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    EndOfFrame,
    DeferredDestroy,
    Layout,
    Draw,
};
inline constexpr int kFramePhaseCount = 11;

using HookId = std::uint64_t;

// Callbacks that later systems (input, tweens, layout, drawing, the network
// and native inboxes) plug into a phase. Hooks of one phase run in the order
// they were added; one added while its phase runs waits for the next frame;
// one removed while its phase runs is skipped from then on.
class PhaseHooks {
public:
    HookId Add(FramePhase phase, std::function<void()> hook);
    bool Remove(HookId id);
    void Run(FramePhase phase);
    std::size_t Count(FramePhase phase) const;

private:
    struct Entry {
        HookId id;
        std::function<void()> hook;
        bool removed = false;
    };
    std::vector<Entry> _phases[kFramePhaseCount];
    HookId _nextId = 1;
    int _running = 0;
};

} // namespace pk
