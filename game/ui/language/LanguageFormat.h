#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/util/NumberText.h"

// Fills "{0}", "{1}", ... of a language text with values. Texts can be
// downloaded, so nothing in them is ever read as a format of the C library:
// only a brace, decimal digits and a brace name a value. A placeholder whose
// index has no value, and any other brace text ("{name}", "{0:N2}", a lone
// "{"), stays as written; "{{" and "}}" stand for one brace.
class LanguageFormat {
public:
    static std::string Format(std::string_view format, const std::vector<std::string>& params);

    template <class... A>
    static std::string FormatWith(std::string_view format, const A&... args) {
        return Format(format, std::vector<std::string>{ToText(args)...});
    }

    // A value as a label shows it: numbers culture-free, bools "True"/"False".
    template <class V>
    static std::string ToText(const V& value) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<D, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<D, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_floating_point_v<D>) {
            // Plain decimal, never the shortest form's "1e+05".
            if constexpr (std::is_same_v<D, float>) return NumberText::Format(value);
            else return NumberText::Format(static_cast<double>(value));
        } else if constexpr (std::is_arithmetic_v<D>) {
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        } else {
            static_assert(std::is_convertible_v<const V&, std::string_view>, "a parameter is a number or a text");
            return std::string(std::string_view(value));
        }
    }
};
