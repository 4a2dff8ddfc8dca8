#pragma once

#include <initializer_list>
#include <map>

// Helpers on dictionaries (any map with find, operator[] and insert_or_assign).
namespace DictionaryExtend {

// The value under key, or the empty value.
template <class Map>
typename Map::mapped_type Get(const Map& self, const typename Map::key_type& key) {
    auto it = self.find(key);
    return it == self.end() ? typename Map::mapped_type{} : it->second;
}

// The value under key, a default-constructed one added first when missing.
template <class Map>
typename Map::mapped_type& GetOrCreate(Map& self, const typename Map::key_type& key) {
    return self[key];
}

// The first key whose value is value (for pointers: the same object), or the
// empty key.
template <class Map>
typename Map::key_type FindKey(const Map& self, const typename Map::mapped_type& value) {
    for (const auto& [k, v] : self)
        if (v == value) return k;
    return typename Map::key_type{};
}

// Missing or empty; the opposite.
template <class Map>
bool IsNull(const Map* self) { return self == nullptr || self->empty(); }
template <class Map>
bool IsNotNull(const Map* self) { return !IsNull(self); }

// All entries of the given dictionaries into self; later ones win.
template <class Map>
Map& Merge(Map& self, std::initializer_list<Map> dictionaries) {
    for (const Map& d : dictionaries)
        for (const auto& [k, v] : d) self.insert_or_assign(k, v);
    return self;
}

// A new dictionary of all entries; later ones win.
template <class Map>
Map Merge(std::initializer_list<Map> dictionaries) {
    Map merged;
    Merge(merged, dictionaries);
    return merged;
}

} // namespace DictionaryExtend
