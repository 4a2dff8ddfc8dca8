#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tolvane::DataCenter {

// A small dictionary that keeps its entries in the order they were first
// added, so stored JSON lists them as they came ({"Hammer":3,"Back":1}).
// Lookups walk the entries: the dictionaries of the player's records hold a
// handful of entries.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [k, v] : entries) Set(k, v);
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

    V* Find(const K& key) {
        for (auto& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const {
        for (const auto& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // Replaces the value in place, or appends a new entry.
    void Set(const K& key, V value) {
        if (V* v = Find(key))
            *v = std::move(value);
        else
            _entries.emplace_back(key, std::move(value));
    }
    // Throws std::out_of_range for an absent key.
    const V& at(const K& key) const {
        if (const V* v = Find(key)) return *v;
        throw std::out_of_range("the dictionary has no such key");
    }
    bool Erase(const K& key) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == key) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    std::vector<value_type> _entries;
};

} // namespace Tolvane::DataCenter
