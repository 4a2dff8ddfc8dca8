#include "platform/storage/JsonMap.h"

#include <gtest/gtest.h>

namespace {
struct Inner {
    int x = 0;
    int y = 0;
};
struct Record {
    int count = 7;
    std::string name = "none";
    std::vector<Inner> cells;
    std::optional<Inner> extra;
    bool flag = false;
    double weight = 1.5;
};
} // namespace

template <> struct pk::JsonFields<Inner> {
    static void Map(pk::JsonReader& r, Inner& v) {
        r.Field("X", v.x);
        r.Field("Y", v.y);
    }
};
template <> struct pk::JsonFields<Record> {
    static void Map(pk::JsonReader& r, Record& v) {
        r.Field("count", v.count);
        r.Field("name", v.name);
        r.Field("cells", v.cells);
        r.Field("extra", v.extra);
        r.Field("flag", v.flag);
        r.Field("weight", v.weight);
    }
};

TEST(JsonMapTest, missing_and_null_members_keep_defaults) {
    auto r = pk::ParseJson<Record>(R"({"name": null, "cells": [{"X": 3}], "weight": 2})", "f");
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.name, "none");
    ASSERT_EQ(r.cells.size(), 1u);
    EXPECT_EQ(r.cells[0].x, 3);
    EXPECT_EQ(r.cells[0].y, 0);
    EXPECT_FALSE(r.extra.has_value());
    EXPECT_DOUBLE_EQ(r.weight, 2.0);
}

TEST(JsonMapTest, wrong_kinds_name_file_and_field) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"count": "3"})", "Json/cfgX: field 'count': expected an integer, got text"},
        {R"({"count": 1.5})", "Json/cfgX: field 'count': expected an integer, got 1.5"},
        {R"({"count": 3000000000})", "Json/cfgX: field 'count': integer out of range"},
        {R"({"cells": [{"X": 1}, {"Y": true}]})", "Json/cfgX: field 'cells[1].Y': expected an integer, got boolean"},
        {R"({"extra": 4})", "Json/cfgX: field 'extra': expected an object, got integer"},
        {R"({"flag": 1})", "Json/cfgX: field 'flag': expected a boolean"},
        {R"([1])", "Json/cfgX: field '(root)': expected an object, got array"},
        {R"({"count": )", "Json/cfgX: not valid JSON at byte"},
    };
    for (const auto& c : cases) {
        try {
            pk::ParseJson<Record>(c.text, "Json/cfgX");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const pk::JsonMapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(JsonMapTest, whole_fractional_number_is_an_integer) {
    EXPECT_EQ(pk::ParseJson<Record>(R"({"count": 4.0})", "f").count, 4);
}
