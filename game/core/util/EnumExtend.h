#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The declared values of an enumeration with their names, in declaration
// order. C++ cannot list them, so the enumeration's header specialises this:
//
//   template <> struct EnumNames<PropID> {
//       static constexpr std::array<std::pair<PropID, std::string_view>, 2> entries{{
//           {PropID::Money, "Money"}, {PropID::Energy, "Energy"}}};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

namespace EnumExtend {

template <NamedEnum E>
constexpr int _length() {
    return static_cast<int>(EnumNames<E>::entries.size());
}

// The value named by text; a name that is not declared throws std::invalid_argument.
template <NamedEnum E>
E _type(std::string_view text) {
    for (const auto& [value, name] : EnumNames<E>::entries)
        if (name == text) return value;
    throw std::invalid_argument("\"" + std::string(text) + "\" names no value of the enumeration");
}

template <NamedEnum E>
std::vector<E> _types() {
    std::vector<E> values;
    for (const auto& entry : EnumNames<E>::entries) values.push_back(entry.first);
    return values;
}

template <NamedEnum E>
std::vector<int> _values() {
    std::vector<int> values;
    for (const auto& entry : EnumNames<E>::entries) values.push_back(static_cast<int>(entry.first));
    return values;
}

// The declared name of a value; its number as text when it has none.
template <NamedEnum E>
std::string Name(E value) {
    for (const auto& [v, name] : EnumNames<E>::entries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

} // namespace EnumExtend
