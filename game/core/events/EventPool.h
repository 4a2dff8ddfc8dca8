#pragma once

#include "game/core/events/Event.h"

#include <memory>
#include <utility>
#include <vector>

namespace Tolvane::EventSystem {

// Idle event objects per class, so a dispatch of a known class allocates nothing.
class EventPool {
public:
    // An idle object of the class, or nothing when there is none.
    std::unique_ptr<Event> Get(EventType type) {
        if (type >= _recycler.size() || !_recycler[type] || _recycler[type]->empty()) return nullptr;
        auto& stack = *_recycler[type];
        auto evt = std::move(stack.back());
        stack.pop_back();
        return evt;
    }

    template <class T>
    std::unique_ptr<T> GetOrCreate() {
        if (auto idle = Get(EventTypeOf<T>())) return std::unique_ptr<T>(static_cast<T*>(idle.release()));
        return std::make_unique<T>();
    }

    template <class TEvent, class... TParams>
    std::unique_ptr<TEvent> Get(TEvent* /*witness*/, TParams&&... params) {
        auto evt = GetOrCreate<TEvent>();
        evt->Initialize(std::forward<TParams>(params)...);
        return evt;
    }

    template <class T>
    void Recycle(std::unique_ptr<T> evt) {
        evt->Release();
        Push(EventTypeOf<T>(), std::move(evt));
    }

    std::size_t IdleCount(EventType type) const;

private:
    // Inline with Get: both are on the path of every dispatch.
    void Push(EventType type, std::unique_ptr<Event> evt) {
        if (type < _recycler.size() && _recycler[type]) {
            _recycler[type]->push_back(std::move(evt));
            return;
        }
        PushFirst(type, std::move(evt));
    }
    void PushFirst(EventType type, std::unique_ptr<Event> evt);

    // Indexed by event type; a stack is made when its class first returns an object.
    std::vector<std::unique_ptr<std::vector<std::unique_ptr<Event>>>> _recycler;
};

} // namespace Tolvane::EventSystem
