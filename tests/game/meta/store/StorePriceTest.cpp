/*
 * Checks how dollar amounts become price text and how a reward string splits into rows.
 */
#include "game/meta/store/StorePrice.h"

#include <gtest/gtest.h>

namespace {

TEST(StorePriceTest, the_dollar_price_is_the_shortest_text_that_reads_back_as_the_table_value) {
    struct Case {
        float usd;
        const char* text;
    };
    // Whole amounts lose their decimals and nothing is padded: 3.0f gives "$3" and 2.5f gives
    // "$2.5".
    for (const Case& c : {Case{4.99f, "$4.99"}, Case{0.99f, "$0.99"}, Case{19.99f, "$19.99"}, Case{49.99f, "$49.99"},
                          Case{3.0f, "$3"}, Case{0.1f, "$0.1"}, Case{2.5f, "$2.5"}, Case{0.0f, "$0"}})
        EXPECT_EQ(StorePrice::UsdText(c.usd), c.text) << c.usd;
}

TEST(StorePriceTest, a_malformed_or_empty_reward_list_gives_no_rows) {
    struct Case {
        const char* item;
        std::size_t rows;
    };
    // Bars separate rewards and a comma separates id from count; a part lacking a numeric count
    // yields no row.
    for (const Case& c : {Case{"0,500", 1}, Case{"0,1000|10,3|11,2", 3}, Case{"", 0}, Case{"0,abc", 0}, Case{"0", 0}}) {
        cfgStores row;
        row.item = c.item;
        EXPECT_EQ(StorePrice::Rewards(row).size(), c.rows) << '"' << c.item << '"';
    }
}

} // namespace
