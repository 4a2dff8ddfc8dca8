/*
 * Pins down how LocalStoreOperator maps C++ types to the store's int, float and text kinds and
 * back. Booleans and 32-bit integers are stored as ints, floats as floats, and 64-bit integers,
 * doubles, strings and collections as text. Reads go by the type asked for: an absent or malformed
 * number gives zero, while a collection comes back as an optional that is empty when nothing
 * usable is stored. The remaining tests cover the double formatter, empty keys, and which writes
 * schedule a flush.
 */
#include "StoreFixture.h"

#include "game/core/data/OrderedMap.h"
#include "game/core/data/PrefCodec.h"

#include "platform/engine/Log.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Tolvane::DataCenter;
using Utility::PrefCodec::FormatDouble;
using Utility::PrefCodec::ParseDouble;

// Stored dictionaries are keyed by the names listed in EnumNames, so Hammer is written as "Hammer"
// and not as 10.
enum class Item : std::int32_t { Coin = 0, Hammer = 10, Back = 11 };

} // namespace

// A specialization has to be declared in a namespace enclosing its primary template, which is why
// the unnamed namespace closes and reopens around it. A name absent from the table, such as Shovel
// below, makes a dictionary undecodable.
template <>
struct EnumNames<Item> {
    static constexpr std::array<std::pair<Item, std::string_view>, 3> entries{
        {{Item::Coin, "Coin"}, {Item::Hammer, "Hammer"}, {Item::Back, "Back"}}};
};

namespace {

using ItemCounts = OrderedMap<Item, std::int32_t>;

class LocalStoreOperatorTest : public StoreFixture {};

TEST_F(LocalStoreOperatorTest, each_type_is_written_in_its_store_kind) {
    LocalStoreOperator::Set("i32", std::int32_t{-7});
    // A double cannot hold this odd number, one beyond 2 to the power 53 in magnitude. A detour
    // through double would end in 992 instead of 993, so this checks that the integer is written
    // exactly.
    LocalStoreOperator::Set("i64", std::int64_t{-9007199254740993});
    LocalStoreOperator::Set("i64max", std::numeric_limits<std::int64_t>::max());
    LocalStoreOperator::Set("f", 2.5f);
    LocalStoreOperator::Set("d", 0.1);
    LocalStoreOperator::Set("yes", true);
    LocalStoreOperator::Set("no", false);
    LocalStoreOperator::Set("text", std::string("héllo, \"world\""));
    LocalStoreOperator::Set("bag", ItemCounts{{Item::Hammer, 3}, {Item::Back, 1}});
    LocalStoreOperator::Set("empty", ItemCounts{});
    LocalStoreOperator::Set("skins", std::vector<std::int32_t>{1, 4});
    // An empty optional is stored as the text null, which keeps it apart from an empty collection,
    // stored as {}.
    LocalStoreOperator::Set("none", std::optional<std::vector<std::int32_t>>{});

    EXPECT_EQ(store.GetInt("i32", 0), -7);
    EXPECT_EQ(store.GetString("i64"), "-9007199254740993");
    EXPECT_EQ(store.GetString("i64max"), "9223372036854775807");
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_EQ(store.GetString("d"), "0.1");
    // The fallback -1 differs from both stored values, so a 0 or 1 must have come from the store
    // and not from a missing key.
    EXPECT_EQ(store.GetInt("yes", -1), 1);
    EXPECT_EQ(store.GetInt("no", -1), 0);
    EXPECT_EQ(store.GetString("text"), "héllo, \"world\"");
    EXPECT_EQ(store.GetString("bag"), R"({"Hammer":3,"Back":1})");
    EXPECT_EQ(store.GetString("empty"), "{}");
    EXPECT_EQ(store.GetString("skins"), "[1,4]");
    EXPECT_EQ(store.GetString("none"), "null");
}

TEST(PrefCodecDouble, general_format_and_back) {
    struct Case {
        double value;
        const char* text;
    };
    // Exponent form appears at 0.00001 but not yet at 0.0001, and its exponent has a sign and at
    // least two digits. Magnitude alone does not choose the form for large values: 1e15 becomes
    // 1E+15, while the 16-digit 1234567890123456 is written out in full.
    const Case cases[] = {
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100, "100"},
        {123.456, "123.456"},
        {1e14, "100000000000000"},
        {1234567890123456.0, "1234567890123456"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.25e-7, "-1.25E-07"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDouble(c.value), c.text);
        // Negative zero equals zero in this comparison, so only the text check above tells the two
        // apart.
        EXPECT_EQ(ParseDouble(c.text), c.value);
    }
    // NaN is unequal even to itself, so it cannot go through the table's equality checks.
    EXPECT_EQ(FormatDouble(std::nan("")), "NaN");
    EXPECT_TRUE(std::isnan(ParseDouble("NaN")));
}

TEST_F(LocalStoreOperatorTest, reads_by_the_asked_type_with_their_fallbacks) {
    store.SetString("i64", "12345678901234");
    // A number must use up its whole text. Neither "12x" nor "1,5" yields its leading digits; both
    // read as 0.
    store.SetString("i64bad", "12x");
    store.SetString("dbad", "1,5");
    store.SetInt("two", 2);
    store.SetInt("one", 1);
    store.SetString("emptyText", "");
    store.SetString("nullText", "null");
    store.SetString("emptyObject", "{}");
    store.SetString("bag", R"({"Back":2,"Hammer":12})");

    EXPECT_EQ(LocalStoreOperator::Get<std::int64_t>("i64"), 12345678901234);
    EXPECT_EQ(LocalStoreOperator::Get<std::int64_t>("i64bad"), 0);
    EXPECT_EQ(LocalStoreOperator::Get<std::int64_t>("absent"), 0);
    EXPECT_EQ(LocalStoreOperator::Get<double>("dbad"), 0.0);
    EXPECT_EQ(LocalStoreOperator::Get<double>("absent"), 0.0);
    EXPECT_EQ(LocalStoreOperator::Get<bool>("one"), true);
    EXPECT_EQ(LocalStoreOperator::Get<bool>("two"), false) << "only 1 is true";
    EXPECT_EQ(LocalStoreOperator::Get<bool>("absent"), false);
    EXPECT_EQ(LocalStoreOperator::Get<std::string>("absent"), "");
    EXPECT_FALSE(LocalStoreOperator::Get<ItemCounts>("emptyText").has_value());
    EXPECT_FALSE(LocalStoreOperator::Get<ItemCounts>("nullText").has_value());
    EXPECT_FALSE(LocalStoreOperator::Get<ItemCounts>("absent").has_value());
    // An empty object is a value that holds no entries, unlike empty text, null or an absent key,
    // which give no value.
    EXPECT_EQ(LocalStoreOperator::Get<ItemCounts>("emptyObject"), ItemCounts{});
    const ItemCounts expected{{Item::Back, 2}, {Item::Hammer, 12}};
    EXPECT_EQ(LocalStoreOperator::Get<ItemCounts>("bag"), expected);

    EXPECT_TRUE(LocalStoreOperator::GetBool("absent", true));
    // The fallback is for absent keys only. This key holds 2, so the result is false even though
    // the fallback is true.
    EXPECT_FALSE(LocalStoreOperator::GetBool("two", true));
    EXPECT_EQ(LocalStoreOperator::GetString("absent", "fallback"), "fallback");
}

TEST_F(LocalStoreOperatorTest, an_undecodable_collection_reads_as_nothing_and_is_logged) {
    // Each text fails in its own way: cut-off JSON, a string as a count, a name that is no Item,
    // an array in place of an object, and a count far above the 32-bit maximum of 2147483647.
    const char* texts[] = {"{", R"({"Hammer":"three"})", R"({"Shovel":1})", "[1,2]", R"({"Hammer":1e12})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A fresh capture for each text keeps an earlier error from satisfying this round's check.
        pk::Log::Capture capture;
        store.SetString("bag", text);
        EXPECT_FALSE(LocalStoreOperator::Get<ItemCounts>("bag").has_value());
        EXPECT_TRUE(capture.Contains("\"bag\" does not hold a readable value", pk::LogLevel::Error));
    }
}

TEST_F(LocalStoreOperatorTest, an_empty_key_writes_nothing_and_schedules_no_flush) {
    EXPECT_FALSE(LocalStoreOperator::Set("", 5));
    EXPECT_FALSE(LocalStoreOperator::SetString("", "x"));
    EXPECT_FALSE(LocalStoreOperator::SetObject("", std::vector<std::int32_t>{1}));
    EXPECT_FALSE(LocalStoreOperator::IsHave(""));
    EXPECT_FALSE(LocalStoreOperator::FlushPending());
    // Time 100 lies beyond the 60-second interval, so a flush scheduled by mistake would show in
    // the count.
    FrameAt(100);
    EXPECT_EQ(store.FlushCount(), 0);
}

TEST_F(LocalStoreOperatorTest, set_object_writes_json_without_scheduling_a_flush) {
    EXPECT_TRUE(LocalStoreOperator::SetObject("queue", std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(store.GetString("queue"), "[3,2]");
    // Unlike Set, SetObject arms no deferred flush, so a caller cannot count on one to bring the
    // value to disk.
    EXPECT_FALSE(LocalStoreOperator::FlushPending());
}

TEST_F(LocalStoreOperatorTest, delete_all_removes_model_and_other_keys_and_schedules_a_flush) {
    const char* keys[] = {"User.maxLv", "Bag.useTotalNum", "LanguageIdentify", "HotterUpdate.AppVersion"};
    // Writing straight to the store bypasses the scheduling, so a flush pending at the end can
    // only come from DeleteAll.
    for (const char* key : keys) store.SetString(key, "x");
    ASSERT_FALSE(LocalStoreOperator::FlushPending());
    LocalStoreOperator::DeleteAll();
    for (const char* key : keys) EXPECT_FALSE(LocalStoreOperator::IsHave(key)) << key;
    EXPECT_TRUE(LocalStoreOperator::FlushPending());
}

} // namespace
