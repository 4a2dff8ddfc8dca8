#pragma once

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/config/ConfigFile.h"
#include "platform/storage/JsonMap.h"

// Fills the static fields of a constant class from one JSON object. Each class
// lists its fields once, in declaration order:
//   template <class R> static void Fields(R& r) { r.Field("MaxEnergy", MaxEnergy); ... }
// A member is matched by its exact name; a missing one keeps the field's value.
// Integer and float fields also take a text holding a number ("7").
class ConstReader {
public:
    ConstReader(const nlohmann::json& object, std::string name);

    template <class C>
    static void Apply(const nlohmann::json& object, const std::string& name) {
        ConstReader reader(object, name);
        C::Fields(reader);
    }

    template <class T>
    void Field(const char* name, T& out) {
        auto it = _object.find(name);
        if (it == _object.end() || it->is_null()) return;
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (it->is_string()) {
                out = IntFromText(it->get<std::string>(), name);
                return;
            }
        } else if constexpr (std::is_same_v<T, float>) {
            if (it->is_string()) {
                out = FloatFromText(it->get<std::string>(), name);
                return;
            }
        }
        if constexpr (IsIntMap<T>::value) {
            out = ConfigFile::ReadIntMap<typename T::mapped_type>(*it, _name, name);
        } else {
            pk::JsonReader::Read(*it, out, _name, name);
        }
    }

private:
    std::int32_t IntFromText(const std::string& text, const char* field) const;
    float FloatFromText(const std::string& text, const char* field) const;

    template <class T> struct IsIntMap : std::false_type {};
    template <class V> struct IsIntMap<std::map<std::int32_t, V>> : std::true_type {};

    const nlohmann::json& _object;
    std::string _name;
};

// The values of a constant class, so a file that fails halfway leaves the
// class as it was.
class ConstValues {
public:
    template <class C>
    static std::vector<std::any> Save() {
        Saver s;
        C::Fields(s);
        return std::move(s.values);
    }
    template <class C>
    static void Restore(const std::vector<std::any>& values) {
        Restorer r{values};
        C::Fields(r);
    }
    // The field names of a constant class, in declaration order.
    template <class C>
    static std::vector<std::string> Names() {
        Namer n;
        C::Fields(n);
        return std::move(n.names);
    }

private:
    struct Saver {
        std::vector<std::any> values;
        template <class T> void Field(const char*, T& v) { values.emplace_back(v); }
    };
    struct Restorer {
        const std::vector<std::any>& values;
        std::size_t i = 0;
        template <class T> void Field(const char*, T& v) { v = std::any_cast<const T&>(values.at(i++)); }
    };
    struct Namer {
        std::vector<std::string> names;
        template <class T> void Field(const char* name, T&) { names.emplace_back(name); }
    };
};
