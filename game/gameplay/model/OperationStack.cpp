#include "game/gameplay/model/OperationStack.h"

namespace Ornix::GamePlay {

void OperationStack::Init(Level& level) {
    _level = &level;
    _eventSubscriber.Dispose();
}

void OperationStack::Clear() { _eventSubscriber.Dispose(); }

} // namespace Ornix::GamePlay
