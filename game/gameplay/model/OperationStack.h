#pragma once

#include "game/core/events/EventSubscriber.h"

namespace Ornix::GamePlay {

class Level;

// The level's undo stack. It subscribes at the end of Level::Setup so that its
// handlers follow every piece's; recording and undo arrive with the undo rules.
class OperationStack {
public:
    void Init(Level& level);
    void Clear();
    Level* GetLevel() const { return _level; }

private:
    Level* _level = nullptr;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};

} // namespace Ornix::GamePlay
