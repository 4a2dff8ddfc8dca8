/*
 * Checks small helpers over vectors, arrays, maps and enums, chiefly what they do at the edges:
 * bad indexes, empty or null collections, missing keys and unknown names. Helpers that draw random
 * numbers get them from an engine the fixture installs, which hands out a fixed script and records
 * the bounds it was asked for. A test can thus predict the result and also verify how it was
 * drawn. The enum test instead relies on a table of names supplied by a template specialisation.
 */
#include "game/core/util/ArrayExtend.h"
#include "game/core/util/DictionaryExtend.h"
#include "game/core/util/EnumExtend.h"
#include "game/core/util/ListExtend.h"

#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// Draws a scripted sequence, so the algorithms' use of the engine source shows.
class ScriptedRandom final : public pk::RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> draws) : _draws(std::move(draws)) {}
    // Returns the scripted number without checking it against the bounds, so a script must hold
    // values that fit. One draw too many makes at() throw, which fails the test.
    int Range(int minInclusive, int maxExclusive) override {
        ranges.emplace_back(minInclusive, maxExclusive);
        return _draws.at(_next++);
    }
    // Satisfies the interface only. It neither records the bounds nor uses up a scripted draw.
    float Range(float minInclusive, float) override { return minInclusive; }
    std::vector<std::pair<int, int>> ranges;

private:
    std::vector<int> _draws;
    std::size_t _next = 0;
};

class CollectionsTest : public ::testing::Test {
protected:
    // The reference is taken before ownership moves to pk::Random. Use it only until the next
    // Script call or TearDown replaces the engine.
    ScriptedRandom& Script(std::vector<int> draws) {
        auto source = std::make_unique<ScriptedRandom>(std::move(draws));
        ScriptedRandom& ref = *source;
        pk::Random::SetEngine(std::move(source));
        return ref;
    }
    // The engine is global, so leaving the script installed would feed its leftovers to a later
    // test.
    void TearDown() override { pk::Random::SetEngine(nullptr); }
};

TEST_F(CollectionsTest, outside_the_list_gives_the_empty_value) {
    const std::vector<std::string> empty;
    const std::vector<std::string> list{"a", "b"};
    EXPECT_EQ(ListExtend::First(empty), "");
    EXPECT_EQ(ListExtend::Last(empty), "");
    EXPECT_EQ(ListExtend::First(list), "a");
    EXPECT_EQ(ListExtend::Last(list), "b");
    // Starts with a non-empty text to show that a failed TryGet overwrites the output instead of
    // leaving it alone.
    std::string value = "stale";
    EXPECT_FALSE(ListExtend::TryGet(list, 2, value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(ListExtend::TryGet(list, -1, value));
    EXPECT_TRUE(ListExtend::TryGet(list, 1, value));
    EXPECT_EQ(value, "b");
    const std::array<int, 3> array{4, 5, 6};
    EXPECT_EQ(ArrayExtend::Get(array, 3, -1), -1);
    EXPECT_EQ(ArrayExtend::Get(array, 0, -1), 4);
}

TEST_F(CollectionsTest, pop_takes_the_last_or_the_given_index) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtend::Pop(list), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_EQ(ListExtend::Pop(list, 0), 1);
    EXPECT_EQ(list, (std::vector<int>{2}));
    // One element is left, so index 1 equals the size and is the first one out of range.
    EXPECT_THROW(ListExtend::Pop(list, 1), std::out_of_range);
    list.clear();
    EXPECT_THROW(ListExtend::Pop(list), std::out_of_range);
    EXPECT_THROW(ListExtend::Random(list), std::out_of_range);
}

TEST_F(CollectionsTest, random_pops_use_the_engine_source) {
    // Draw 1 removes 20 and keeps the order of the rest. Draw 0 then takes 10, and PopRFast moves
    // the last element, 40, into the gap, so {10, 30, 40} becomes {40, 30}. Use PopR where order
    // matters.
    Script({1, 0});
    std::vector<int> list{10, 20, 30, 40};
    EXPECT_EQ(ListExtend::PopR(list), 20);
    EXPECT_EQ(list, (std::vector<int>{10, 30, 40}));
    EXPECT_EQ(ListExtend::PopRFast(list), 10);
    EXPECT_EQ(list, (std::vector<int>{40, 30}));
}

TEST_F(CollectionsTest, shuffle_swaps_from_the_end_with_a_draw_up_to_i) {
    ScriptedRandom& script = Script({0, 0, 1, 0});
    std::vector<char> list{'a', 'b', 'c', 'd'};
    ListExtend::Shuffle(list);
    // i=3 <-> 0: dbca; i=2 <-> 0: cbda; i=1 <-> 1; i=0 <-> 0.
    EXPECT_EQ(std::string(list.begin(), list.end()), "cbda");
    // The upper bound is exclusive, so {0, i + 1} lets an element stay in place. A draw is made
    // even for i = 0, giving four draws for four elements.
    EXPECT_EQ(script.ranges, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}, {0, 1}}));
}

TEST_F(CollectionsTest, list_membership_helpers) {
    std::vector<int> list{1, 2, 3, 2};
    // Checks only the value being added. The two 2s already in the list stay.
    ListExtend::AddUnique(list, 2);
    ListExtend::AddUnique(list, 4);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 2, 4}));
    const std::vector<int> target{2, 4};
    // Removes both 2s, not just the first. A null target, used below, leaves the list as it is.
    ListExtend::RemoveContains(list, &target);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
    ListExtend::RemoveContains<int>(list, nullptr);
    EXPECT_EQ(ListExtend::Counts(list, [](int v) { return v > 1; }), 1);
}

TEST_F(CollectionsTest, for_each_forms) {
    const std::vector<std::string> list{"a", "b", "c"};
    std::string seen;
    // The callable's parameters and return type select the behaviour: an index may come first, and
    // a bool result ends the loop when true.
    ListExtend::ForEach(list, [&](std::ptrdiff_t i, const std::string& v) { seen += std::to_string(i) + v; });
    EXPECT_EQ(seen, "0a1b2c");

    seen.clear();  // stops at the first true
    ListExtend::ForEach(list, [&](const std::string& v) {
        seen += v;
        return v == "b";
    });
    EXPECT_EQ(seen, "ab");
    seen.clear();
    ListExtend::ForEach(list, [&](std::ptrdiff_t i, const std::string& v) {
        seen += v;
        return i == 0;
    });
    EXPECT_EQ(seen, "a");

    seen.clear();  // the condition is asked once per element, without it
    int asked = 0;
    // The second answer is false, which skips "b" but does not end the loop, so "c" is still
    // visited.
    ListExtend::ForEach(list, [&] { return ++asked != 2; }, [&](const std::string& v) { seen += v; });
    EXPECT_EQ(seen, "ac");
    EXPECT_EQ(asked, 3);

    seen.clear();
    ListExtend::ForEachReverse(list, [&](const std::string& v) { seen += v; });
    // Index 1 gives 1 * 10 + 8 = 18 and index 0 gives 7, which appends "187" after "cba".
    ArrayExtend::ForEachReverse(std::array<int, 2>{7, 8}, [&](std::ptrdiff_t i, int v) { seen += std::to_string(i * 10 + v); });
    EXPECT_EQ(seen, "cba187");

    std::vector<int> numbers{1, 2, 3};
    // Taking the element by non-const reference changes the list in place.
    ListExtend::ForEach(numbers, [](int& v) { v *= 2; });
    EXPECT_EQ(numbers, (std::vector<int>{2, 4, 6}));
}

TEST_F(CollectionsTest, weight_picks_the_first_index_whose_running_sum_reaches_the_draw) {
    struct Case {
        int draw;
        int index;
    };
    // Weights 2, 0, 3: running sums 2, 2, 5.
    for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{3, 2}, Case{4, 2}}) {
        ScriptedRandom& script = Script({c.draw});
        EXPECT_EQ(ListExtend::Weight(std::vector<int>{2, 0, 3}), c.index) << c.draw;
        EXPECT_EQ(script.ranges, (std::vector<std::pair<int, int>>{{0, 5}}));
    }
    struct Item {
        int weight;
    };
    Script({2});
    // Weights 1 and 4 give sums 1 and 5, and draw 2 is first reached at index 1.
    EXPECT_EQ(ListExtend::Weight(std::vector<Item>{{1}, {4}}, [](const Item& i) { return i.weight; }), 1);
    Script({0});
    // An empty collection also gives 0, which is not a valid index there, so callers must check
    // for emptiness first.
    EXPECT_EQ(ArrayExtend::Weight(std::vector<int>{}), 0);
}

TEST_F(CollectionsTest, missing_or_empty_collections) {
    const std::vector<int> empty, full{1};
    // The type is spelled out because it cannot be deduced from nullptr. Null here covers both a
    // missing collection and an empty one.
    EXPECT_TRUE(ArrayExtend::IsNull<std::vector<int>>(nullptr));
    EXPECT_TRUE(ArrayExtend::IsNull(&empty));
    EXPECT_TRUE(ArrayExtend::IsNotNull(&full));
    using Map = std::map<int, int>;
    const Map none, one{{1, 2}};
    EXPECT_TRUE(DictionaryExtend::IsNull<Map>(nullptr));
    EXPECT_TRUE(DictionaryExtend::IsNull(&none));
    EXPECT_TRUE(DictionaryExtend::IsNotNull(&one));
}

TEST_F(CollectionsTest, dictionary_helpers) {
    std::map<std::string, int> a{{"x", 1}, {"y", 2}};
    // Unlike operator[], Get does not insert the missing key, as the count below confirms.
    EXPECT_EQ(DictionaryExtend::Get(a, "z"), 0);
    EXPECT_EQ(a.count("z"), 0u);
    // Creates the entry with a zero value and returns a reference to it, so adding 5 stores 5.
    DictionaryExtend::GetOrCreate(a, "z") += 5;
    EXPECT_EQ(a.at("z"), 5);

    const std::map<std::string, int> b{{"y", 20}, {"w", 7}};
    // When a key is in several maps the later map wins, so y becomes 20. This form returns a new
    // map, while the one below changes its first argument.
    const auto merged = DictionaryExtend::Merge({a, b});
    EXPECT_EQ(merged, (std::map<std::string, int>{{"x", 1}, {"y", 20}, {"z", 5}, {"w", 7}}));
    DictionaryExtend::Merge(a, {b});
    EXPECT_EQ(a, merged);

    int first = 1, second = 1;  // equal values, different objects
    const std::map<std::string, int*> owners{{"p", &first}, {"q", &second}};
    // Pointers are compared by address. Comparing the pointed-to values would stop at "p", as both
    // are 1.
    EXPECT_EQ(DictionaryExtend::FindKey(owners, &second), "q");
    EXPECT_EQ(DictionaryExtend::FindKey(owners, nullptr), "");
    EXPECT_EQ(DictionaryExtend::FindKey(merged, 20), "y");
}

// The numbers do not ascend, so declaration order and numeric order give different lists.
enum class Kind { Big = 3, PropMoney = 1, Ads = 2 };

} // namespace

// Specialises a template declared outside the unnamed namespace, so it must stand outside it too.
// The order of the entries is the order in which the helpers list the values.
template <>
struct EnumNames<Kind> {
    static constexpr std::array<std::pair<Kind, std::string_view>, 3> entries{
        {{Kind::Big, "Big"}, {Kind::PropMoney, "PropMoney"}, {Kind::Ads, "Ads"}}};
};

TEST(EnumExtendTest, lists_values_in_declaration_order) {
    EXPECT_EQ(EnumExtend::_length<Kind>(), 3);
    EXPECT_EQ(EnumExtend::_type<Kind>("PropMoney"), Kind::PropMoney);
    EXPECT_THROW(EnumExtend::_type<Kind>("Small"), std::invalid_argument);
    EXPECT_EQ(EnumExtend::_types<Kind>(), (std::vector<Kind>{Kind::Big, Kind::PropMoney, Kind::Ads}));
    EXPECT_EQ(EnumExtend::_values<Kind>(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(EnumExtend::Name(Kind::Ads), "Ads");
    // A value without an entry yields its number as text, whereas looking up an unknown name
    // throws.
    EXPECT_EQ(EnumExtend::Name(static_cast<Kind>(9)), "9");
}
