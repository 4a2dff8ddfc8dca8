#include "game/core/events/EventSubscriber.h"

namespace Tolvane::EventSystem {

void EventSubscriber::Dispose() {
    // Swap first: a handler released here may itself dispose this subscriber.
    std::vector<Subscription> subscriptions;
    subscriptions.swap(_subscriptions);
    for (const auto& s : subscriptions) EventDispatcher::Unregister(s.type, s.id);
}

} // namespace Tolvane::EventSystem
