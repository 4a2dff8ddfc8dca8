/*
 * Keeps one handler list per event type and lets handlers register or unregister while it is being
 * walked. Walk raises the list's walking count, Unregister reads it to choose between marking and
 * erasing, and the last walk to end sweeps out the marked entries. Nothing here locks, so all
 * calls must come from one thread.
 */
#include "game/core/events/EventDispatcher.h"

#include <algorithm>

namespace Tolvane::EventSystem {

EventDispatcher::HandlerId EventDispatcher::Register(EventType type, Handler action) {
    // Ids start at 1 and are shared by all types, leaving 0 free as the released mark.
    static HandlerId nextId = 1;
    auto& lists = Lists();
    // Type 5 with three lists grows to six slots; skipped types stay null.
    if (type >= lists.size()) lists.resize(type + 1);
    if (!lists[type]) {
        lists[type] = std::make_unique<HandlerList>();
        lists[type]->entries.reserve(4);
    }
    const HandlerId id = nextId++;
    lists[type]->entries.push_back({id, std::make_unique<Handler>(std::move(action))});
    return id;
}

void EventDispatcher::Unregister(EventType type, HandlerId id) {
    HandlerList* list = Find(type);
    if (list == nullptr || id == 0) return;
    auto it = std::find_if(list->entries.begin(), list->entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it == list->entries.end()) return;
    if (list->walking > 0) {
        it->id = 0;
        list->hasReleased = true;
    } else {
        list->entries.erase(it);
    }
}

void EventDispatcher::Walk(HandlerList& list, Event& evt) {
    struct WalkScope {
        HandlerList& list;
        explicit WalkScope(HandlerList& l) : list(l) { ++list.walking; }
        ~WalkScope() {
            // Running in a destructor, this also restores the count when a handler throws.
            if (--list.walking == 0 && list.hasReleased) {
                std::erase_if(list.entries, [](const Entry& e) { return e.id == 0; });
                list.hasReleased = false;
            }
        }
    } scope(list);

    const std::size_t end = list.entries.size();
    for (std::size_t i = 0; i < end; ++i) {
        // Indices stay valid during a walk: releases only mark, additions append.
        const Entry& entry = list.entries[i];
        if (entry.id == 0) continue;
        // Bind the boxed handler, since a registration inside the call may reallocate entries and
        // leave entry dangling.
        Handler& handler = *entry.action;
        handler(evt);
    }
}

std::size_t EventDispatcher::HandlerCount(EventType type) {
    HandlerList* list = Find(type);
    if (list == nullptr) return 0;
    return static_cast<std::size_t>(
        std::count_if(list->entries.begin(), list->entries.end(), [](const Entry& e) { return e.id != 0; }));
}

} // namespace Tolvane::EventSystem
