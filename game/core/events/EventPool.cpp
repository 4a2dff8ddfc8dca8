/*
 * Keeps returned events in one stack per event type and hands out the most recently returned one
 * first.
 */
#include "game/core/events/EventPool.h"

namespace Tolvane::EventSystem {

std::unique_ptr<Event> EventPool::Get(EventType type) {
    if (type >= _recycler.size() || !_recycler[type] || _recycler[type]->empty()) return nullptr;
    auto& stack = *_recycler[type];
    auto evt = std::move(stack.back());
    stack.pop_back();
    return evt;
}

void EventPool::Push(EventType type, std::unique_ptr<Event> evt) {
    // The type is the index itself, so a first return of type 5 grows an empty table to 6 slots,
    // the other five staying null.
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
