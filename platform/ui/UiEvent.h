#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pk {

// Listeners of one UI event, called in the order added. A listener added or
// removed while the event runs takes effect from the next call.
template <class... Args>
class UiEvent {
public:
    using Id = std::uint64_t;

    Id AddListener(std::function<void(Args...)> listener) {
        _listeners.push_back({++_lastId, std::move(listener)});
        return _lastId;
    }
    bool RemoveListener(Id id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if (it->id != id) continue;
            _listeners.erase(it);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t Count() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const auto listeners = _listeners;
        for (const auto& l : listeners) l.call(args...);
    }

private:
    struct Listener {
        Id id;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> _listeners;
    Id _lastId = 0;
};

} // namespace pk
