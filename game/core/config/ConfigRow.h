#pragma once

#include "platform/storage/JsonMap.h"

#include <string>
#include <vector>

// Rows list their fields once, as the JSON member names:
//   template <class R> static void Fields(R& r, Row& row) { r.Field("id", row.id); ... }
// and map through pk::JsonMap with
//   template <> struct pk::JsonFields<Row> : ConfigRowJson<Row> {};
template <class Row>
struct ConfigRowJson {
    static void Map(pk::JsonReader& r, Row& row) { Row::Fields(r, row); }
};

struct ConfigRowNamer {
    std::vector<std::string> names;
    template <class T> void Field(const char* name, T&) { names.emplace_back(name); }
};

// The member names of a row class, in declaration order.
template <class Row>
std::vector<std::string> ConfigRowNames() {
    ConfigRowNamer namer;
    Row row{};
    Row::Fields(namer, row);
    return std::move(namer.names);
}
