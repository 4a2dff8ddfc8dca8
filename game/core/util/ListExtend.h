#pragma once

#include "platform/engine/Random.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Helpers on lists. An index outside the list gives the empty value through
// First, Last and TryGet; random picks come from the engine's random source.
namespace ListExtend {

template <std::ranges::random_access_range L>
auto First(const L& list) -> std::ranges::range_value_t<L> {
    return std::ranges::empty(list) ? std::ranges::range_value_t<L>{} : *std::ranges::begin(list);
}

template <std::ranges::random_access_range L>
auto Last(const L& list) -> std::ranges::range_value_t<L> {
    return std::ranges::empty(list) ? std::ranges::range_value_t<L>{} : *(std::ranges::end(list) - 1);
}

// False, with value emptied, outside 0 .. count - 1.
template <std::ranges::random_access_range L, class T>
bool TryGet(const L& list, std::ptrdiff_t index, T& value) {
    if (index < 0 || index >= std::ranges::ssize(list)) {
        value = T{};
        return false;
    }
    value = std::ranges::begin(list)[index];
    return true;
}

template <std::ranges::random_access_range L, class Condition>
int Counts(const L& list, Condition condition) {
    return static_cast<int>(std::ranges::count_if(list, condition));
}

template <std::ranges::random_access_range L>
std::ptrdiff_t RandomIndex(const L& list) {
    if (std::ranges::empty(list)) throw std::out_of_range("random element of an empty list");
    return pk::Random::Range(0, static_cast<int>(std::ranges::ssize(list)));
}

template <std::ranges::random_access_range L>
auto Random(const L& list) -> std::ranges::range_value_t<L> {
    return std::ranges::begin(list)[RandomIndex(list)];
}

// Fisher-Yates from the end: element i swaps with one drawn from [0, i].
template <std::ranges::random_access_range L>
void Shuffle(L& list) {
    auto first = std::ranges::begin(list);
    for (auto i = std::ranges::ssize(list) - 1; i >= 0; --i) {
        const auto j = pk::Random::Range(0, static_cast<int>(i) + 1);
        std::ranges::iter_swap(first + i, first + j);
    }
}

// ForEach with one callable: an action of (index, element) or of the element
// runs for every element in order; a function returning bool runs until it
// first returns true.
template <std::ranges::random_access_range L, class F>
void ForEach(L&& list, F&& f) {
    auto first = std::ranges::begin(list);
    const auto count = std::ranges::ssize(list);
    for (std::ranges::range_difference_t<L> i = 0; i < count; ++i) {
        auto&& element = first[i];
        if constexpr (std::is_invocable_v<F&, std::ptrdiff_t, decltype(element)>) {
            if constexpr (std::same_as<std::invoke_result_t<F&, std::ptrdiff_t, decltype(element)>, bool>) {
                if (f(static_cast<std::ptrdiff_t>(i), element)) return;
            } else {
                f(static_cast<std::ptrdiff_t>(i), element);
            }
        } else if constexpr (std::same_as<std::invoke_result_t<F&, decltype(element)>, bool>) {
            if (f(element)) return;
        } else {
            f(element);
        }
    }
}

// For each element, asks the argument-less condition and, when it holds,
// calls the action with the element.
template <std::ranges::random_access_range L, std::invocable Condition, class Action>
void ForEach(L&& list, Condition&& condition, Action&& action) {
    for (auto&& element : list)
        if (condition()) action(element);
}

// From the last element to the first; the action takes the element or
// (index, element).
template <std::ranges::random_access_range L, class F>
void ForEachReverse(L&& list, F&& f) {
    auto first = std::ranges::begin(list);
    for (auto i = std::ranges::ssize(list) - 1; i >= 0; --i) {
        if constexpr (std::is_invocable_v<F&, std::ptrdiff_t, decltype(first[i])>) f(static_cast<std::ptrdiff_t>(i), first[i]);
        else f(first[i]);
    }
}

// A draw a in [0, total) from the engine source; the first index whose
// running sum of weights reaches a, or 0 when there is none.
template <std::ranges::random_access_range L, class Selector>
int Weight(const L& list, Selector selector) {
    long long total = 0;
    for (const auto& element : list) total += selector(element);
    const int a = pk::Random::Range(0, static_cast<int>(total));
    long long sum = 0;
    int index = 0;
    for (const auto& element : list) {
        sum += selector(element);
        if (sum >= a) return index;
        ++index;
    }
    return 0;
}
template <std::ranges::random_access_range L>
int Weight(const L& weights) {
    return Weight(weights, [](int w) { return w; });
}

template <class T>
void AddUnique(std::vector<T>& list, const T& value) {
    if (std::ranges::find(list, value) == list.end()) list.push_back(value);
}

// Removes every element that target contains; nothing when target is missing.
template <class T>
void RemoveContains(std::vector<T>& list, const std::vector<T>* target) {
    if (!target) return;
    std::erase_if(list, [&](const T& v) { return std::ranges::find(*target, v) != target->end(); });
}

// Removes and returns the element at index; -1 is the last.
template <class T>
T Pop(std::vector<T>& list, std::ptrdiff_t index = -1) {
    if (index == -1) index = std::ssize(list) - 1;
    if (index < 0 || index >= std::ssize(list))
        throw std::out_of_range("Pop: index " + std::to_string(index) + " outside a list of " +
                                std::to_string(list.size()));
    T value = std::move(list[static_cast<std::size_t>(index)]);
    list.erase(list.begin() + index);
    return value;
}

template <class T>
T PopR(std::vector<T>& list) {
    return Pop(list, RandomIndex(list));
}

// Order is not kept: the last element fills the hole.
template <class T>
T PopRFast(std::vector<T>& list) {
    const auto index = static_cast<std::size_t>(RandomIndex(list));
    T value = std::move(list[index]);
    if (index + 1 != list.size()) list[index] = std::move(list.back());
    list.pop_back();
    return value;
}

} // namespace ListExtend
