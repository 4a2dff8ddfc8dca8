#pragma once

#include "game/core/util/ListExtend.h"

#include <string>
#include <vector>

// Helpers on arrays: the list helpers that do not resize, plus Get with a
// default and the writer of list texts.
namespace ArrayExtend {

using ListExtend::Counts;
using ListExtend::First;
using ListExtend::ForEach;
using ListExtend::ForEachReverse;
using ListExtend::Last;
using ListExtend::Random;
using ListExtend::Shuffle;
using ListExtend::TryGet;
using ListExtend::Weight;

// Missing or empty; the opposite.
template <std::ranges::sized_range A>
bool IsNull(const A* self) { return self == nullptr || std::ranges::empty(*self); }
template <std::ranges::sized_range A>
bool IsNotNull(const A* self) { return !IsNull(self); }

template <std::ranges::random_access_range A, class T>
auto Get(const A& array, std::ptrdiff_t index, const T& defaultValue) -> std::ranges::range_value_t<A> {
    if (index < 0 || index >= std::ranges::ssize(array)) return defaultValue;
    return std::ranges::begin(array)[index];
}

// Rows joined by `one`, cells by `two`: the inverse of StringExtend::ToInt.
std::string ToStr(const std::vector<std::vector<int>>& self, char one = '|', char two = ',');

} // namespace ArrayExtend
