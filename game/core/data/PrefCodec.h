#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/core/util/EnumExtend.h"

#include "platform/storage/PrefStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// How values of every type are kept in the preference store's three kinds.
//
//   32-bit integer      store integer
//   64-bit integer      store text, decimal digits (unreadable text reads 0)
//   float               store float
//   double              store text, invariant general format (unreadable: 0)
//   boolean             store integer 1 / 0; reads true only for 1
//   text                store text as it is
//   anything else       store text of compact JSON: records by field name,
//                       dictionaries as objects (enum keys by member name),
//                       lists as arrays; nothing (std::nullopt) as "null"
namespace Tolvane::DataCenter::Utility {

// A value in the kind the preference store keeps it.
using PrefValue = std::variant<std::int32_t, float, std::string>;

using Json = nlohmann::ordered_json;

// A stored text that does not decode into the asked type.
class PrefDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace PrefCodec {

std::string FormatInt64(std::int64_t value);
std::int64_t ParseInt64(std::string_view text);  // 0 when it does not parse
// The shortest text that reads back the same double, in the invariant
// general format: "0.1", "1E+15", "1E-05", "-0", "NaN", "Infinity".
std::string FormatDouble(double value);
double ParseDouble(std::string_view text);  // 0 when it does not parse

} // namespace PrefCodec

// --- JSON form -------------------------------------------------------------

template <class T, class = void>
struct DBJson;  // specialise with static Json To(const T&) and static void From(const Json&, T&)

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

[[noreturn]] inline void FailJson(const char* what) { throw PrefDecodeError(what); }

// Dictionary keys as object member names: enumerations by member name,
// integers in decimal, texts as they are.
template <class K>
struct DBKeyText {
    static std::string To(const K& key) {
        if constexpr (std::is_same_v<K, std::string>)
            return key;
        else if constexpr (NamedEnum<K>)
            return EnumExtend::Name(key);
        else if constexpr (std::is_integral_v<K>)
            return std::to_string(key);
        else
            static_assert(sizeof(K) == 0, "no key text for this type");
    }
    static K From(const std::string& text) {
        if constexpr (std::is_same_v<K, std::string>) {
            return text;
        } else if constexpr (NamedEnum<K>) {
            for (const auto& [value, name] : EnumNames<K>::entries)
                if (name == text) return value;
            // A value without a member name is written as its number.
            return static_cast<K>(ParseKeyNumber<std::underlying_type_t<K>>(text));
        } else {
            return ParseKeyNumber<K>(text);
        }
    }

private:
    template <class I>
    static I ParseKeyNumber(const std::string& text) {
        std::size_t used = 0;
        long long v = 0;
        try {
            v = std::stoll(text, &used);
        } catch (const std::exception&) {
            FailJson("a dictionary key does not name a value");
        }
        if (used != text.size() || v < static_cast<long long>(std::numeric_limits<I>::min()) ||
            v > static_cast<long long>(std::numeric_limits<I>::max()))
            FailJson("a dictionary key does not name a value");
        return static_cast<I>(v);
    }
};

template <class T>
struct DBJson<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static Json To(bool v) { return v; }
    static void From(const Json& j, bool& out) {
        if (!j.is_boolean()) FailJson("expected a boolean");
        out = j.get<bool>();
    }
};

template <class T>
struct DBJson<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json To(T v) { return v; }
    static void From(const Json& j, T& out) {
        if (!j.is_number_integer()) FailJson("expected an integer");
        if constexpr (std::is_signed_v<T>) {
            if (j.is_number_unsigned()) {
                const auto u = j.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) FailJson("integer out of range");
                out = static_cast<T>(u);
                return;
            }
            const auto s = j.get<std::int64_t>();
            if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) FailJson("integer out of range");
            out = static_cast<T>(s);
        } else {
            if (!j.is_number_unsigned()) FailJson("expected a non-negative integer");
            const auto u = j.get<std::uint64_t>();
            if (u > std::numeric_limits<T>::max()) FailJson("integer out of range");
            out = static_cast<T>(u);
        }
    }
};

template <class T>
struct DBJson<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Json To(T v) { return v; }
    static void From(const Json& j, T& out) {
        if (!j.is_number()) FailJson("expected a number");
        out = j.get<T>();
    }
};

template <class T>
struct DBJson<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static Json To(T v) { return static_cast<U>(v); }
    static void From(const Json& j, T& out) {
        U raw{};
        DBJson<U>::From(j, raw);
        out = static_cast<T>(raw);
    }
};

template <>
struct DBJson<std::string> {
    static Json To(const std::string& v) { return v; }
    static void From(const Json& j, std::string& out) {
        if (!j.is_string()) FailJson("expected a text");
        out = j.get<std::string>();
    }
};

template <class T>
struct DBJson<T, std::enable_if_t<IsVector<T>::value>> {
    static Json To(const T& list) {
        Json j = Json::array();
        for (const auto& item : list) j.push_back(DBJson<typename T::value_type>::To(item));
        return j;
    }
    static void From(const Json& j, T& out) {
        if (!j.is_array()) FailJson("expected an array");
        T list;
        list.reserve(j.size());
        for (const auto& item : j) {
            typename T::value_type v{};
            DBJson<typename T::value_type>::From(item, v);
            list.push_back(std::move(v));
        }
        out = std::move(list);
    }
};

template <class T>
struct DBJson<T, std::enable_if_t<IsOrderedMap<T>::value>> {
    using K = typename T::key_type;
    using V = typename T::mapped_type;
    static Json To(const T& map) {
        Json j = Json::object();
        for (const auto& [k, v] : map) j[DBKeyText<K>::To(k)] = DBJson<V>::To(v);
        return j;
    }
    static void From(const Json& j, T& out) {
        if (!j.is_object()) FailJson("expected an object");
        T map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            V v{};
            DBJson<V>::From(it.value(), v);
            map.Set(DBKeyText<K>::From(it.key()), std::move(v));
        }
        out = std::move(map);
    }
};

template <class T>
struct DBJson<T, std::enable_if_t<IsOptional<T>::value>> {
    using V = typename T::value_type;
    static Json To(const T& v) { return v ? DBJson<V>::To(*v) : Json(nullptr); }
    static void From(const Json& j, T& out) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        V v{};
        DBJson<V>::From(j, v);
        out = std::move(v);
    }
};

// --- store form ------------------------------------------------------------

template <class T>
inline constexpr bool IsTextLike = std::is_convertible_v<const T&, std::string_view>;

namespace PrefCodec {

template <class T>
PrefValue Encode(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return std::int32_t{value ? 1 : 0};
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return value;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return FormatInt64(value);
    else if constexpr (std::is_same_v<T, float>)
        return value;
    else if constexpr (std::is_same_v<T, double>)
        return FormatDouble(value);
    else if constexpr (IsTextLike<T>)
        return std::string(std::string_view(value));
    else
        return DBJson<T>::To(value).dump();
}

// The stored value of key read as T. Nothing only for the JSON kinds: an
// empty text, "null", or a text that does not decode (logged; the caller
// keeps what it has).
template <class T>
std::optional<T> Decode(const pk::PrefStore& store, std::string_view key);

void LogUndecodable(std::string_view key, const char* what);

template <class T>
std::optional<T> Decode(const pk::PrefStore& store, std::string_view key) {
    if constexpr (std::is_same_v<T, bool>) {
        return store.GetInt(key, 0) == 1;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return store.GetInt(key, 0);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return ParseInt64(store.GetString(key, "0"));
    } else if constexpr (std::is_same_v<T, float>) {
        return store.GetFloat(key, 0.0f);
    } else if constexpr (std::is_same_v<T, double>) {
        return ParseDouble(store.GetString(key, "0"));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return store.GetString(key, "");
    } else {
        const std::string text = store.GetString(key, "");
        if (text.empty()) return std::nullopt;
        try {
            const Json j = Json::parse(text);
            if (j.is_null()) return std::nullopt;
            T value{};
            DBJson<T>::From(j, value);
            return value;
        } catch (const std::exception& e) {
            LogUndecodable(key, e.what());
            return std::nullopt;
        }
    }
}

} // namespace PrefCodec

} // namespace Tolvane::DataCenter::Utility
