/*
 * Turns a parsed JSON tree into typed C++ values by recursion, choosing at compile time how each
 * C++ type is read. ParseJson makes the tree from text and hands it to FromJson, which starts a
 * JsonReader at the root. A record type goes to its JsonFields mapper, whose Field calls lead back
 * into the same recursion. The path to the current value is passed down alongside, so the first
 * failure at any depth ends the read with an exception that says where it happened.
 */
#pragma once

// Maps JSON records onto C++ structs by field name. A member that is absent
// (or null) keeps the struct's default; a member of the wrong kind is an error
// that names the file and the field.
//
//   template <> struct pk::JsonFields<Row> {
//       static void Map(pk::JsonReader& r, Row& row) { r.Field("id", row.id); r.Field("name", row.name); }
//   };
//   Row row = pk::ParseJson<Row>(text, "Json/cfgRow");

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace pk {

class JsonMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct JsonFields;  // specialise with static void Map(JsonReader&, T&)

// One reader stands on one JSON value and its path; a nested record gets a reader of its own. The
// JSON is held by reference, so the tree must outlive the reader.
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string file, std::string where = {})
        : _object(object), _file(std::move(file)), _where(std::move(where)) {}

    // Looks up just the name it is given, so a member that no mapper asks for passes unnoticed. A
    // null stops here and never reaches Read, which is why a null member leaves even an optional
    // at its default.
    template <class T>
    void Field(const char* name, T& out) {
        auto it = _object.find(name);
        if (it == _object.end() || it->is_null()) return;
        Read(*it, out, Child(name));
    }

    const nlohmann::json& Object() const { return _object; }
    const std::string& File() const { return _file; }

    // Way in for a value that has no reader yet: it builds one to carry the file name, then calls
    // the private three-argument overload, which does the work.
    template <class T>
    static void Read(const nlohmann::json& j, T& out, const std::string& file, const std::string& where) {
        JsonReader ctx(j, file, where);
        ctx.Read(j, out, where);
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw JsonMapError(_file + ": field '" + (where.empty() ? std::string("(root)") : where) + "': " + what);
    }

private:
    // Paths grow a step at a time: Field("rows") gives "rows", the third array element makes it
    // "rows[2]", and Field("id") in that record gives "rows[2].id".
    std::string Child(const std::string& name) const { return _where.empty() ? name : _where + "." + name; }

    static const char* KindName(const nlohmann::json& j) {
        switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "boolean";
        case nlohmann::json::value_t::string: return "text";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::object: return "object";
        case nlohmann::json::value_t::number_float: return "fractional number";
        default: return "integer";
        }
    }

    // The order of the branches matters: bool is an integral type too, so it has to be caught
    // before the integer branch. A type that matches no earlier branch is taken for a record and
    // needs a JsonFields specialisation to compile.
    template <class T>
    void Read(const nlohmann::json& j, T& out, const std::string& where) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail(where, std::string("expected a boolean, got ") + KindName(j));
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            // Read through the underlying type, so the JSON must hold a number that fits it, not
            // the enumerator's name.
            std::underlying_type_t<T> raw{};
            Read(j, raw, where);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            out = ReadInteger<T>(j, where);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) Fail(where, std::string("expected a number, got ") + KindName(j));
            const double d = j.get<double>();
            // The negated comparison also turns away NaN, for which every comparison is false. As
            // an example, 1e39 fails for a float, whose largest value is about 3.4e38.
            if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
                Fail(where, "number out of range: " + j.dump());
            out = static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) Fail(where, std::string("expected a text, got ") + KindName(j));
            out = j.get<std::string>();
        } else if constexpr (IsOptional<T>::value) {
            // Met for array elements, map values and a null root; a null member was already
            // skipped by Field.
            if (j.is_null()) {
                out.reset();
                return;
            }
            typename T::value_type v{};
            Read(j, v, where);
            out = std::move(v);
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) Fail(where, std::string("expected an array, got ") + KindName(j));
            // Defaults already in the vector are replaced, not added to. A bad element throws
            // midway and leaves the elements read before it in place.
            out.clear();
            out.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                typename T::value_type v{};
                Read(j[i], v, where + "[" + std::to_string(i) + "]");
                out.push_back(std::move(v));
            }
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) Fail(where, std::string("expected an object, got ") + KindName(j));
            out.clear();
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename T::mapped_type v{};
                Read(it.value(), v, where.empty() ? it.key() : where + "." + it.key());
                out.emplace(it.key(), std::move(v));
            }
        } else {
            if (!j.is_object()) Fail(where, std::string("expected an object, got ") + KindName(j));
            JsonReader nested(j, _file, where);
            JsonFields<T>::Map(nested, out);
        }
    }

    // Accepts a number written with a fraction or exponent when its value is whole: 3.0 gives 3,
    // while 3.5 is refused. Nothing is rounded or clamped to fit T.
    template <class T>
    T ReadInteger(const nlohmann::json& j, const std::string& where) {
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::trunc(d) != d) Fail(where, "expected an integer, got " + j.dump());
            if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d > static_cast<double>(std::numeric_limits<T>::max()))
                Fail(where, "integer out of range: " + j.dump());
            return static_cast<T>(d);
        }
        // Must come before the is_number_integer test, which is true for unsigned numbers as well;
        // values above the int64 maximum would be misread there. For a std::uint8_t, 255 passes
        // and 256 is refused.
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) Fail(where, "integer out of range: " + j.dump());
            return static_cast<T>(v);
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                // The sign is tested before the cast below, which would turn -1 into
                // 18446744073709551615, a value a 64-bit T would accept.
                if (v < 0) Fail(where, "integer out of range: " + j.dump());
                if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    Fail(where, "integer out of range: " + j.dump());
            } else {
                if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    Fail(where, "integer out of range: " + j.dump());
            }
            return static_cast<T>(v);
        }
        Fail(where, std::string("expected an integer, got ") + KindName(j));
    }

    template <class T> struct IsOptional : std::false_type {};
    template <class U> struct IsOptional<std::optional<U>> : std::true_type {};
    template <class T> struct IsVector : std::false_type {};
    template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {};
    template <class T> struct IsStringMap : std::false_type {};
    template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

    const nlohmann::json& _object;
    std::string _file;
    std::string _where;
};

// Parses a JSON text. Every failure is a JsonMapError naming the file: a
// syntax error with its byte offset, a number too large for JSON with its
// field. With rejectRepeatedMembers, a member name given twice in one object
// is an error naming its path.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file, bool rejectRepeatedMembers = false);

// T must be default-constructible, as its initial values are the defaults that absent members
// keep. A JsonMapError passes through the catch unchanged, since it is not one of the library's
// exceptions.
template <class T>
T FromJson(const nlohmann::json& j, const std::string& file) {
    T value{};
    try {
        JsonReader::Read(j, value, file, "");
    } catch (const nlohmann::json::exception& e) {
        // A mapper that asks the library for what is not there still reports against the file.
        throw JsonMapError(file + ": " + e.what());
    }
    return value;
}

template <class T>
T ParseJson(const std::string& text, const std::string& file) {
    // The file argument only labels errors; nothing is opened. Repeated member names are not
    // refused on this path.
    return FromJson<T>(ParseJsonText(text, file), file);
}

} // namespace pk
