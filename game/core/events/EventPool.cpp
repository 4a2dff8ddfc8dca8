/*
 * Sets up a class's stack on its first returned event, so later returns stay in the inline Push,
 * and counts idle events.
 */
#include "game/core/events/EventPool.h"

namespace Tolvane::EventSystem {

void EventPool::PushFirst(EventType type, std::unique_ptr<Event> evt) {
    // Type 5 on an empty table gives six slots; 0 to 4 stay null.
    if (type >= _recycler.size()) _recycler.resize(type + 1);
    auto& stack = _recycler[type];
    if (!stack) {
        stack = std::make_unique<std::vector<std::unique_ptr<Event>>>();
        stack->reserve(4);
    }
    stack->push_back(std::move(evt));
}

std::size_t EventPool::IdleCount(EventType type) const {
    if (type >= _recycler.size() || !_recycler[type]) return 0;
    return _recycler[type]->size();
}

} // namespace Tolvane::EventSystem
