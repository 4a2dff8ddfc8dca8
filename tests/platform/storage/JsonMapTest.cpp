/*
 * Checks how JSON text is mapped onto structs and how failures are worded. A JsonFields
 * specialisation names the members of each struct, ParseJson runs it over the text, and the result
 * is a filled struct or a JsonMapError carrying the given file name and, where known, the path of
 * the field. The tests cover defaults, wrong kinds, number ranges, repeated members and errors
 * thrown by the JSON library itself.
 */
#include "platform/storage/JsonMap.h"

#include <gtest/gtest.h>

namespace {
struct Inner {
    int x = 0;
    int y = 0;
};
// Several defaults differ from zero or empty, so that a field left alone can be told from one that
// was overwritten with nothing.
struct Record {
    int count = 7;
    std::string name = "none";
    std::vector<Inner> cells;
    std::optional<Inner> extra;
    bool flag = false;
    double weight = 1.5;
    float scale = 1.0f;
};
} // namespace

// Has to be declared before anything makes the compiler use it. Mapping a Record reads its cells
// and extra through this one.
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
        r.Field("scale", v.scale);
    }
};

// A null name counts as absent and does not clear the field, defaults also hold inside list
// elements, and a whole number is accepted for a double.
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
    // Paths join members with dots and list positions with brackets from 0, and the document
    // itself is (root). 3000000000 is valid JSON but above the int limit of 2147483647, 1e999 is
    // too large even for a double, and the byte ff can never occur in UTF-8.
    const Case cases[] = {
        {R"({"count": "3"})", "Json/cfgX: field 'count': expected an integer, got text"},
        {R"({"count": 1.5})", "Json/cfgX: field 'count': expected an integer, got 1.5"},
        {R"({"count": 3000000000})", "Json/cfgX: field 'count': integer out of range"},
        {R"({"cells": [{"X": 1}, {"Y": true}]})", "Json/cfgX: field 'cells[1].Y': expected an integer, got boolean"},
        {R"({"extra": 4})", "Json/cfgX: field 'extra': expected an object, got integer"},
        {R"({"flag": 1})", "Json/cfgX: field 'flag': expected a boolean"},
        {R"([1])", "Json/cfgX: field '(root)': expected an object, got array"},
        {R"({"count": )", "Json/cfgX: not valid JSON at byte"},
        // Hostile numbers: too large for JSON, or for the field's type.
        {R"({"count": 1e999})", "Json/cfgX: field 'count': not valid JSON: [json.exception.out_of_range.406] number overflow"},
        {R"({"cells": [{"X": 1}, {"X": -1e999}]})", "Json/cfgX: field 'cells[1].X': not valid JSON"},
        {R"([1, [2, 1e999]])", "Json/cfgX: field '[1][1]': not valid JSON"},
        {R"(1e999)", "Json/cfgX: field '(root)': not valid JSON"},
        {R"({"weight": 1e999})", "Json/cfgX: field 'weight': not valid JSON"},
        {R"({"scale": 1e300})", "Json/cfgX: field 'scale': number out of range: 1e+300"},
        {R"({"scale": -3.5e38})", "Json/cfgX: field 'scale': number out of range"},
        {R"({"count": 1e300})", "Json/cfgX: field 'count': integer out of range"},
        {R"({"count": 99999999999999999999999})", "Json/cfgX: field 'count': integer out of range"},
        {"{\"name\": \"\xff\"}", "Json/cfgX: not valid JSON at byte"},
    };
    for (const auto& c : cases) {
        try {
            pk::ParseJson<Record>(c.text, "Json/cfgX");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const pk::JsonMapError& e) {
            // Looks for a part of the message, so a case can stop before details such as the byte
            // position.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(JsonMapTest, floats_take_their_whole_range_and_repeated_members_are_refused_on_request) {
    // The largest float is about 3.4028e38, so 3.4e38 just fits, while the -3.5e38 in the table
    // above does not.
    EXPECT_FLOAT_EQ(pk::ParseJson<Record>(R"({"scale": 3.4e38})", "f").scale, 3.4e38f);
    EXPECT_DOUBLE_EQ(pk::ParseJson<Record>(R"({"weight": 1e300})", "f").weight, 1e300);
    // Without the third argument a repeated member is accepted and the last value wins.
    EXPECT_EQ(pk::ParseJsonText(R"({"a": 1, "a": 2})", "f"), nlohmann::json::parse(R"({"a": 2})"));
    try {
        pk::ParseJsonText(R"([{"a": {"b": 1, "b": 2}}])", "f", true);
        ADD_FAILURE() << "accepted a repeated member";
    } catch (const pk::JsonMapError& e) {
        EXPECT_STREQ(e.what(), "f: field '[0].a.b': member appears twice");
    }
}

// The value decides, not the spelling: 4.0 has no fraction and passes, whereas 1.5 is refused
// above.
TEST(JsonMapTest, whole_fractional_number_is_an_integer) {
    EXPECT_EQ(pk::ParseJson<Record>(R"({"count": 4.0})", "f").count, 4);
}

namespace {
struct Strict {
    int id = 0;
};
} // namespace
// Bypasses Field and uses the library's object directly. A missing id makes at() throw and a text
// id makes get<int>() throw, both with the library's own exception types, which ParseJson has to
// turn into JsonMapError.
template <> struct pk::JsonFields<Strict> {
    static void Map(pk::JsonReader& r, Strict& v) { v = Strict{r.Object().at("id").get<int>()}; }
};

TEST(JsonMapTest, a_library_error_inside_a_mapper_still_names_the_file) {
    for (const char* text : {R"({})", R"({"id": "one"})"}) {
        SCOPED_TRACE(text);
        try {
            pk::ParseJson<Strict>(text, "Json/cfgStrict");
            ADD_FAILURE() << "accepted";
        } catch (const pk::JsonMapError& e) {
            // rfind from position 0 tests for a prefix. It ends before the kind of exception,
            // because the two texts cause different ones.
            EXPECT_EQ(std::string(e.what()).rfind("Json/cfgStrict: [json.exception.", 0), 0u) << e.what();
        }
    }
}
