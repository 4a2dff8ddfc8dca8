#include "game/gameplay/model/NodeBlocker.h"

namespace Ornix::GamePlay {

void NodeBlocker::RegisterEvents() {
    _eventSubscriber.Dispose();
}

} // namespace Ornix::GamePlay
