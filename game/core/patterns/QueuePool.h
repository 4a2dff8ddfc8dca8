#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <utility>

// A first-in first-out store of reusable values with a factory for when it
// runs dry.
template <class T>
class QueuePool {
public:
    void SetCreate(std::function<T()> factory) { _funcCreate = std::move(factory); }

    // The oldest stored value; when none is stored, what the factory makes;
    // none without a factory.
    std::optional<T> Pop() {
        if (!_pool.empty()) {
            T item = std::move(_pool.front());
            _pool.pop_front();
            return item;
        }
        if (!_funcCreate) return std::nullopt;
        return _funcCreate();
    }
    void Push(T item) { _pool.push_back(std::move(item)); }

private:
    std::deque<T> _pool;
    std::function<T()> _funcCreate;
};
