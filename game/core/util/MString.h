#pragma once

#include "game/core/util/EnumExtend.h"
#include "game/core/util/NumberText.h"

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

// The one shared text builder for paths, keys and labels built every time a
// view changes. Every I() and Join() clears the one text, so convert a text
// before starting the next; nested building is not supported.
//
//   std::string path = MString::Join("Level") + 5;   // "Level5"
class MString {
public:
    MString(const MString&) = delete;
    MString& operator=(const MString&) = delete;

    static MString& I();
    static std::string& Builder() { return I()._stringBuilder; }

    template <class V>
    static MString& Join(const V& value) {
        return I() + value;
    }
    template <class V, class A>
    static MString& Join(const V& value, const A& arg) {
        return I() + value + arg;
    }

    template <class V>
    MString& operator+(const V& value) {
        Append(value);
        return *this;
    }

    operator std::string() const { return _stringBuilder; }
    const std::string& ToString() const { return _stringBuilder; }

private:
    MString() { _stringBuilder.reserve(512); }

    template <class V>
    void Append(const V& value) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<D, bool>) {
            _stringBuilder += value ? "True" : "False";
        } else if constexpr (std::is_same_v<D, char>) {
            _stringBuilder += value;
        } else if constexpr (std::is_integral_v<D>) {
            AppendNumber(static_cast<std::conditional_t<std::is_signed_v<D>, long long, unsigned long long>>(value));
        } else if constexpr (std::is_floating_point_v<D>) {
            _stringBuilder += NumberText::Format(std::conditional_t<std::is_same_v<D, float>, float, double>(value));
        } else if constexpr (std::is_same_v<D, MString>) {
            _stringBuilder += value._stringBuilder;
        } else if constexpr (NamedEnum<D>) {
            _stringBuilder += EnumExtend::Name(value);
        } else {
            static_assert(std::is_convertible_v<const V&, std::string_view>, "MString appends numbers, texts and named enums");
            _stringBuilder += std::string_view(value);
        }
    }

    template <class N>
    void AppendNumber(N value) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        _stringBuilder.append(buffer, result.ptr);
    }

    std::string _stringBuilder;
};

// The same on a value: Join(self) and Join(self, arg) clear the shared text
// and start it with self (then arg).
namespace MStringExtend {
template <class V>
MString& Join(const V& self) {
    return MString::Join(self);
}
template <class V, class A>
MString& Join(const V& self, const A& arg) {
    return MString::Join(self, arg);
}
} // namespace MStringExtend
