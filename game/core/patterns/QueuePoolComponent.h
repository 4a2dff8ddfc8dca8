#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

#include <algorithm>
#include <concepts>
#include <deque>

// A component holding a first-in first-out queue of items (the home
// screen's pop-ups). Items are engine objects held weakly: one destroyed
// while it waits is passed over, never handed out.
template <class T>
    requires std::derived_from<T, pk::EngineObject>
class QueuePoolComponent : public pk::Component {
public:
    // A missing or destroyed item is ignored.
    void Add(T* item) {
        if (item != nullptr) _items.emplace_back(item);
    }
    // The oldest waiting item, taken out; nullptr when none is left.
    T* Execute() {
        while (!_items.empty()) {
            T* item = _items.front().Get();
            _items.pop_front();
            if (item != nullptr) return item;
        }
        return nullptr;
    }
    void Clear() { _items.clear(); }
    bool Contains(const T* item) const {
        if (item == nullptr) return false;
        const pk::Ref<const T> ref(item);
        return std::any_of(_items.begin(), _items.end(), [&](const pk::Ref<T>& r) { return r == ref; });
    }

private:
    std::deque<pk::Ref<T>> _items;
};
