#pragma once

#include "game/core/util/ActionExtend.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A list of listeners that a component raises (a button's clicks, a reaction
// set's state, an animator's values). Listeners bound to an object are
// skipped once it is destroyed. A raise calls the listeners that were there
// when it began, in the order added, so a listener may add or remove others
// (or itself) without upsetting the call in progress.
template <class... Args>
class ListenerEvent {
public:
    using Listener = Callback<void(Args...)>;
    // Identifies one subscription; 0 is none.
    using Id = std::uint64_t;

    // A missing listener is not added and gives 0.
    Id Add(Listener listener) {
        if (listener.IsMissing()) return 0;
        const Id id = ++_nextId;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    // False when the id was not subscribed (0, removed already).
    bool Remove(Id id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if (it->first != id) continue;
            _listeners.erase(it);
            return true;
        }
        return false;
    }
    void Clear() { _listeners.clear(); }
    bool Empty() const { return _listeners.empty(); }
    std::size_t Count() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = _listeners;
        for (const auto& entry : snapshot) ActionExtend::InvokeSafe(entry.second, args...);
    }

private:
    std::vector<std::pair<Id, Listener>> _listeners;
    Id _nextId = 0;
};
