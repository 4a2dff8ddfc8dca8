#pragma once

#include "platform/storage/JsonMap.h"

#include <cstdint>
#include <string>

// One row of the language list: its name is also the file name of its table.
struct ConfigurationData {
    std::int32_t index = 0;
    std::string name;
    std::string describe;  // the language's own name, shown in the list
};

template <>
struct pk::JsonFields<ConfigurationData> {
    static void Map(pk::JsonReader& r, ConfigurationData& row) {
        r.Field("index", row.index);
        r.Field("name", row.name);
        r.Field("describe", row.describe);
    }
};
