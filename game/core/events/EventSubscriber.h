#pragma once

#include "game/core/events/EventDispatcher.h"

#include <utility>
#include <vector>

namespace Tolvane::EventSystem {

// One owner's subscriptions, released together by Dispose (or when it dies).
// Each Subscribe is its own registration: a handler subscribed twice runs twice.
class EventSubscriber {
public:
    EventSubscriber() = default;
    ~EventSubscriber() { Dispose(); }
    EventSubscriber(const EventSubscriber&) = delete;
    EventSubscriber& operator=(const EventSubscriber&) = delete;

    // handler: any callable taking const T&.
    template <class T, class F>
    void Subscribe(F&& handler) {
        const EventType type = EventTypeOf<T>();
        const auto id = EventDispatcher::Register(
            type, [f = std::forward<F>(handler)](Event& evt) mutable { f(static_cast<const T&>(evt)); });
        _subscriptions.push_back({type, id});
    }

    void Dispose();

private:
    struct Subscription {
        EventType type;
        EventDispatcher::HandlerId id;
    };
    std::vector<Subscription> _subscriptions;
};

} // namespace Tolvane::EventSystem
