#pragma once

#include "game/core/events/Event.h"
#include "game/core/events/EventPool.h"
#include "game/core/events/IEventSender.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tolvane::EventSystem {

// The typed bus. Handlers of a class run synchronously in registration order.
//
// While a class is being dispatched its handler list is never compacted:
// a handler released during the walk is skipped (and only destroyed once the
// outermost walk of its class ends), and a handler added during the walk waits
// for the next dispatch. Nested dispatches, also of the same class, each walk
// the handlers that were registered when they started.
class EventDispatcher {
public:
    using Handler = std::function<void(Event&)>;
    using HandlerId = std::uint64_t;

    template <class TEvent, class... TParams>
    static void DispatchEvent(const IEventSender& /*sender*/, TEvent* /*witness*/, TParams&&... params) {
        static_assert(sizeof...(TParams) <= 3, "events carry at most three payload values");
        // Nobody listens: no object is made, so a dispatch into the void costs
        // no allocation (the board raises many events no view may hear).
        HandlerList* list = Find(EventTypeOf<TEvent>());
        if (list == nullptr || list->entries.empty()) return;
        EventPool& pool = Pool();
        std::unique_ptr<TEvent> evt = pool.GetOrCreate<TEvent>();
        evt->Initialize(std::forward<TParams>(params)...);
        // A throwing handler skips the recycle below: the object is dropped with the error.
        Walk(*list, *evt);
        pool.Recycle(std::move(evt));
    }

    // Used by EventSubscriber; the id is what Unregister takes back.
    static HandlerId Register(EventType type, Handler action);
    static void Unregister(EventType type, HandlerId id);

    // Never destroyed, like the handler lists: a dispatch during teardown still finds it.
    static EventPool& Pool() {
        if (s_pool == nullptr) s_pool = new EventPool;
        return *s_pool;
    }
    // Live handlers of a class (for tests and diagnostics).
    static std::size_t HandlerCount(EventType type);
    static bool IsRegistered(EventType type) { return Find(type) != nullptr; }

private:
    struct Entry {
        HandlerId id;                     // 0 once released during a walk
        std::unique_ptr<Handler> action;  // boxed: a running handler never moves when the list grows
    };
    struct HandlerList {
        std::vector<Entry> entries;
        int walking = 0;
        bool hasReleased = false;
    };

    // Indexed by event type; boxed so a list stays put while new classes register.
    // Never destroyed: plain singletons that hold subscriptions are destroyed
    // at exit after every function-local static, and still unsubscribe then.
    // A constant-initialised pointer, not a function-local static: it is read
    // on every tap, and no static initialiser of another file can find it unset.
    static inline std::vector<std::unique_ptr<HandlerList>>* s_lists = nullptr;
    static inline EventPool* s_pool = nullptr;
    static std::vector<std::unique_ptr<HandlerList>>& Lists() {
        if (s_lists == nullptr) s_lists = new std::vector<std::unique_ptr<HandlerList>>;
        return *s_lists;
    }
    static HandlerList* Find(EventType type) {
        return s_lists != nullptr && type < s_lists->size() ? (*s_lists)[type].get() : nullptr;
    }
    static void Walk(HandlerList& list, Event& evt);
};

} // namespace Tolvane::EventSystem
