#pragma once

#include "game/core/events/EventSubscriber.h"

namespace Ornix::GamePlay {
class Level;
class NodeBase;
} // namespace Ornix::GamePlay

namespace levelcheck {

// Counts steps as the game's step control does: it subscribes to the move
// events before any board exists and lowers the board's steps once per event
// that costs one. The bus is shared, so only events of the watched board count.
class StepCounter {
public:
    StepCounter();
    StepCounter(const StepCounter&) = delete;
    StepCounter& operator=(const StepCounter&) = delete;

    void Watch(Ornix::GamePlay::Level* level) { _level = level; }
    int Used() const { return _used; }
    void ResetUsed() { _used = 0; }

private:
    void Count(const Ornix::GamePlay::NodeBase* node);

    Ornix::GamePlay::Level* _level = nullptr;
    int _used = 0;
    Tolvane::EventSystem::EventSubscriber _subscriber;
};

} // namespace levelcheck
