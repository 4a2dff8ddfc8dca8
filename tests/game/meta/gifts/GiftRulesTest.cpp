/*
 * Builds small gift and stall tables, lets GiftDataMgr act on them and compares what ends up
 * stored. The usual path is to add rows, stamp the day and call GetTriggerMain, which fills the
 * button slots; pops, purchases or clock changes follow, and slots and gift records are read back.
 * Slots, records and rotation positions sit in the stall data and outlive GiftDataMgr::Dispose, so
 * Dispose followed by GetTriggerMain plays a new run on the same save. The time, condition and
 * price rules are called directly with tables of cases.
 */
#include "tests/game/meta/gifts/GiftFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using UserData::GiftData;

class GiftRulesTest : public GiftFixture {};

// --- slots ---------------------------------------------------------------------

TEST_F(GiftRulesTest, free_slots_fill_by_quota_recall_cheap_expensive_then_random) {
    Gift(1, "1");
    Gift(2, "2");
    Gift(3, "3");
    Gift(4, "4");
    Gift(5, "5");
    Gift(6, "6");
    // The rows are added in the reverse of the fill order, so the expected 1, 2, 3, 4 can only
    // come from the order of the types and not from the order of the table.
    Stall(1, GiftTriggerType::Random, "5|6");
    Stall(1, GiftTriggerType::Expensive, "3|4");
    Stall(1, GiftTriggerType::Cheap, "2");
    Stall(1, GiftTriggerType::Recall, "1");
    StampToday();
    Mgr().GetTriggerMain();
    // Recall places one gift, Cheap one and Expensive two. That uses up the four slots, so the
    // Random gifts 5 and 6 stay out.
    EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Stalls().GetShowButtonTypeDataByIndex(3), static_cast<int>(GiftTriggerType::Expensive));

    // One gift of each type: Expensive places one, Random takes the rest.
    GiftDataMgr::Dispose();
    ConfigManager::cfgGiftStalls = {{1, 21, "5"}, {1, 2, "3"}, {1, 1, "2"}, {1, 20, "1"}};
    // Slot ids and types survive Dispose. Without clearing both, the gifts placed above would keep
    // their slots and the new table would have nothing to fill.
    for (int i = 0; i < 4; ++i) Stalls().SetShowGiftButtonDataByIndex(i, 0), Stalls().SetShowGiftButtonTypeDataByIndex(i, 0);
    Mgr().GetTriggerMain();
    EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3, 5}));
    // Slots lists every position with 0 for a free one, while Shown lists just the placed gifts.
    // The two agree here because all four slots are taken.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 5}));
}

struct WalkCase {
    const char* name;
    // Counts from 0 in the stall's gift list. A value of -1 leaves the stored position alone,
    // which makes the walk begin at the front of the list.
    int last;       // position placed last time
    int slots;
    std::vector<int> expected;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class GiftWalkTest : public GiftFixture, public ::testing::WithParamInterface<WalkCase> {};

// With last = 2 and five slots the walk goes on at position 3, so it places gifts 4 and 5, wraps
// to the front and ends with 1, 2, 3. With two slots it stops after 4 and 5.
TEST_P(GiftWalkTest, the_rotation_starts_after_the_last_position_and_wraps) {
    const WalkCase& c = GetParam();
    for (int id = 1; id <= 5; ++id) Gift(id, std::to_string(id));
    Stall(1, GiftTriggerType::Random, "1|2|3|4|5");
    gift_const::showGiftButtonNum = c.slots;
    // Settles the tier before the position is seeded. Entering a new tier resets its rotation, so
    // a position written earlier could be lost when GetTriggerMain asks for the tier.
    Stalls().GetStalls();
    if (c.last >= 0) Stalls().SetGiftTypeIndexData(GiftTriggerType::Random, c.last);
    StampToday();
    Mgr().GetTriggerMain();
    EXPECT_EQ(Shown(), c.expected);
    // Gift n stands at position n - 1, so the stored position must be that of the gift placed
    // last. For the case after_2 the last gift is 3 and the position is 2 again.
    EXPECT_EQ(Stalls().GetGiftTypeIndexData(GiftTriggerType::Random), c.expected.back() - 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, GiftWalkTest,
                         ::testing::Values(WalkCase{"after_2", 2, 5, {4, 5, 1, 2, 3}},
                                           WalkCase{"after_the_end", 4, 5, {1, 2, 3, 4, 5}},
                                           WalkCase{"never_placed", -1, 2, {1, 2}},
                                           WalkCase{"two_slots_after_2", 2, 2, {4, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftRulesTest, a_recorded_cheap_gift_keeps_its_slot_and_fills_the_cheap_quota) {
    Gift(1, "1");
    Gift(2, "2");
    Stall(1, GiftTriggerType::Cheap, "1|2");
    StampToday();
    Mgr().GetTriggerMain();
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 0, 0}));

    GiftDataMgr::Dispose();  // the next run
    SetNow(2024, 5, 1, 20);
    Mgr().GetTriggerMain();
    // Gift 1 still runs ten hours later and keeps slot 0. It also counts against the quota of one
    // cheap gift, so gift 2 is not added although three slots are free.
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(Shown(), (std::vector<int>{1}));
}

// Gift 1 starts at 10:00 and ends at 12:00, while gifts 2 and 3 run for two days. At 13:00 the
// refresh can therefore free slot 0 but has to leave slot 1 as it is.
TEST_F(GiftRulesTest, after_the_runs_pop_refreshes_only_keep_or_free_slots) {
    Gift(1, "1", 2);   // a two-hour offer
    Gift(2, "2", 48);
    Gift(3, "3", 48);
    Stall(1, GiftTriggerType::Cheap, "1");
    Stall(1, GiftTriggerType::Random, "2|3");
    gift_const::showGiftButtonNum = 2;
    StampToday();
    Mgr().GetTriggerMain();
    ASSERT_EQ(Shown(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Mgr().TryPopGift());
    EXPECT_FALSE(Mgr().TryPopGift()) << "one automatic pop a run";

    SetNow(2024, 5, 1, 13);  // the cheap offer ended
    Mgr().GetTriggerMain();
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2})) << "gift 3 waits for the next run";

    GiftDataMgr::Dispose();
    Mgr().GetTriggerMain();
    // The new run may fill slot 0 again. Gift 1 cannot restart on the day it started, so the
    // Random rotation moves on from gift 2 and places gift 3.
    EXPECT_EQ(Slots(), (std::vector<int>{3, 2}));
}

TEST_F(GiftRulesTest, slots_of_gifts_whose_rows_are_gone_are_freed_and_unsellable_gifts_never_placed) {
    Gift(1, "1");
    Gift(2, "99");     // no store row 99
    Gift(3, "20,98");  // a tier without its row
    Gift(4, "4");
    // The two gifts that cannot be sold come first in the list, so the walk has to step over both
    // before it reaches gift 1. For gift 3 a single missing tier is enough to rule it out.
    Stall(1, GiftTriggerType::Random, "2|3|1");
    StampToday();
    Mgr().GetTriggerMain();
    EXPECT_EQ(Shown(), (std::vector<int>{1}));

    // A slot left by an older table: the gift row no longer exists.
    GiftDataMgr::Dispose();
    Stalls().SetShowGiftButtonDataByIndex(1, 77);
    Stalls().SetShowGiftButtonTypeDataByIndex(1, static_cast<int>(GiftTriggerType::Cheap));
    GiftData stale;
    stale.id = 77;
    // The end lies a month ahead, so the slot cannot be freed for having run out. The missing gift
    // row is the only reason left.
    stale.timer = DateTimeExtend::Make(2024, 6, 1);
    Stalls().SetGiftDataById(77, stale);
    // With no stall rows nothing can be placed, which keeps the freed slot visible as 0. Gift 1
    // holds its slot even though no stall lists it any more.
    ConfigManager::cfgGiftStalls.clear();
    Mgr().GetTriggerMain();
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(Stalls().GetShowButtonTypeDataByIndex(1), 0);
}

TEST_F(GiftRulesTest, with_nothing_left_to_pop_the_hidden_random_gifts_restart_and_fill_again) {
    Gift(1, "1");
    Gift(2, "2");
    Stall(1, GiftTriggerType::Random, "1|2");
    gift_const::showGiftButtonNum = 2;
    // Both records are prepared before the first GetTriggerMain, so neither gift offers a pop at
    // the start: gift 1 has none left and gift 2 counts as bought.
    StampToday();
    // Gift 1 has used its pop, gift 2 was bought in the period still running.
    GiftData popped = Stalls().AddGiftData(*GiftDataMgr::GetGiftCfgById(1));
    popped.nPop = 0;
    Stalls().SetGiftDataById(1, popped);
    GiftData bought = Stalls().AddGiftData(*GiftDataMgr::GetGiftCfgById(2));
    bought.isBuy = true;
    Stalls().SetGiftDataById(2, bought);

    Mgr().GetTriggerMain();
    // Gift 1 can be shown without a pop left, but then nothing would be queued to open. Gift 2,
    // which has no slot, is therefore restarted, takes the second slot and becomes the one queued
    // pop. Gift 1 is on show, so it is not restarted and does not enter the queue.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(Stalls().GetGiftDataById(2)->isBuy) << "restarted";
    ASSERT_EQ(Mgr().popGifts.size(), 1u);
    EXPECT_EQ(Mgr().popGifts.front()->id, 2);
}

// --- validity -------------------------------------------------------------------

struct TimeCase {
    const char* name;
    // One or more windows written start-end and joined by "|"; one matching window is enough. The
    // start day counts from midnight and the end day is left out, so "2024.5.1-2024.5.3" covers 1
    // and 2 May up to midnight.
    const char* showTime;
    // Weekday numbers joined by "|", where "-1" sets no limit and "0|6" covers Sunday and
    // Saturday. An empty or unreadable list matches no day. The weekday must fit in addition to
    // the date window.
    const char* showWeek;
    int y, m, d, h;
    bool valid;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class GiftTimeTest : public GiftFixture, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(GiftTimeTest, date_windows_and_weekdays) {
    const TimeCase& c = GetParam();
    cfgGift& gift = Gift(1, "1");
    gift.showTime = c.showTime;
    gift.showWeek = c.showWeek;
    SetNow(c.y, c.m, c.d, c.h);
    EXPECT_EQ(GiftDataMgr::IsValidTime(gift), c.valid);
}

// 2024-05-04 is a Saturday, 2024-05-05 a Sunday, 2024-05-06 a Monday.
INSTANTIATE_TEST_SUITE_P(
    Windows, GiftTimeTest,
    ::testing::Values(TimeCase{"first_day", "2024.5.1-2024.5.3", "-1", 2024, 5, 1, 12, true},
                      TimeCase{"second_day", "2024.5.1-2024.5.3", "-1", 2024, 5, 2, 12, true},
                      TimeCase{"first_day_from_midnight", "2024.5.1-2024.5.3", "-1", 2024, 5, 1, 0, true},
                      TimeCase{"last_hour_before_the_end", "2024.5.1-2024.5.3", "-1", 2024, 5, 2, 23, true},
                      TimeCase{"end_day_at_midnight_excluded", "2024.5.1-2024.5.3", "-1", 2024, 5, 3, 0, false},
                      TimeCase{"end_day_excluded", "2024.5.1-2024.5.3", "-1", 2024, 5, 3, 12, false},
                      TimeCase{"before_start", "2024.5.1-2024.5.3", "-1", 2024, 4, 30, 12, false},
                      TimeCase{"second_window", "2024.1.1-2024.1.9|2024.5.1-2024.5.3", "-1", 2024, 5, 2, 12, true},
                      TimeCase{"unreadable_start", "2024.5.x-2024.5.3", "-1", 2024, 5, 2, 12, false},
                      TimeCase{"unreadable_end", "2024.5.1-soon", "-1", 2024, 5, 2, 12, false},
                      TimeCase{"window_without_dash", "2024.5.1", "-1", 2024, 5, 2, 12, false},
                      TimeCase{"saturday_listed", "2024.1.1-2025.1.1", "0|6", 2024, 5, 4, 12, true},
                      TimeCase{"sunday_listed", "2024.1.1-2025.1.1", "0|6", 2024, 5, 5, 12, true},
                      TimeCase{"monday_not_listed", "2024.1.1-2025.1.1", "0|6", 2024, 5, 6, 12, false},
                      TimeCase{"empty_weekdays_never", "2024.1.1-2025.1.1", "", 2024, 5, 6, 12, false},
                      TimeCase{"unreadable_weekdays", "2024.1.1-2025.1.1", "mon", 2024, 5, 6, 12, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConditionCase {
    const char* name;
    // Conditions written as "type,value" and joined by "|", which must all hold. An empty text
    // passes, a piece without a comma is skipped, and an unknown type or unreadable value fails
    // the whole text.
    const char* text;
    // When true, the offline-days condition is left out. With 2 days away "1,20|6,3" fails for a
    // pop because 3 are needed, but passes when this flag is set.
    bool isRecord;
    bool pass;
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class GiftConditionTest : public GiftFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(GiftConditionTest, pop_conditions) {
    const ConditionCase& c = GetParam();
    // These values sit exactly on the limits used by the cases: level 20 meets "1,20" but not
    // "1,21", and 7 play days meet "5,7" but not "5,8".
    DB::User->MaxLv(20);
    DB::Track->PlayDays(7);
    DB::Track->TotalConsume(0);
    Stalls().OfflineDays(2);
    EXPECT_EQ(GiftDataMgr::JudgeConfigCondition(c.text, c.isRecord), c.pass);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, GiftConditionTest,
    ::testing::Values(ConditionCase{"empty", "", false, true}, ConditionCase{"level_reached", "1,20", false, true},
                      ConditionCase{"level_not_reached", "1,21", false, false},
                      ConditionCase{"offline_days_short", "1,20|6,3", false, false},
                      ConditionCase{"offline_days_not_tested_for_slots", "1,20|6,3", true, true},
                      ConditionCase{"offline_days_enough", "6,2", false, true},
                      ConditionCase{"no_consume_for_7_days", "5,7", false, true},
                      ConditionCase{"no_consume_8_days_needed", "5,8", false, false},
                      ConditionCase{"login_count_day_passes", "2,999", false, true},
                      ConditionCase{"bought_gift_passes", "4,1", false, true},
                      ConditionCase{"unknown_type_fails", "7,1", false, false},
                      ConditionCase{"short_piece_skipped", "1|1,20", false, true},
                      ConditionCase{"unreadable_value_fails", "1,x", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftRulesTest, a_purchase_ever_fails_the_no_consume_condition) {
    DB::Track->PlayDays(30);
    // The 30 play days would be plenty, so the amount spent decides. At 0.99 it also shows that
    // the sum is compared as a fraction, since cutting it to a whole number would give 0 and pass.
    DB::Track->TotalConsume(0.99f);
    EXPECT_FALSE(GiftDataMgr::JudgeConfigCondition("5,7", false));
}

// --- records -------------------------------------------------------------------------

TEST_F(GiftRulesTest, looping_gifts_restart_their_record) {
    // A duration of -1 means no time limit. The references are held while further gifts are added,
    // so the rows must stay in place when the table grows.
    const cfgGift& untimed = Gift(1, "1", -1);
    const cfgGift& timed = Gift(2, "2", 24);
    cfgGift& once = Gift(3, "3", 24);
    once.isOnceBuy = true;
    for (const cfgGift* g : std::vector<const cfgGift*>{&untimed, &timed, &once}) {
        GiftData used = Stalls().AddGiftData(*g);
        used.nPop = 0;
        used.isBuy = true;
        Stalls().SetGiftDataById(g->id, used);
    }
    // Untimed: every look-up restarts it.
    EXPECT_EQ(Stalls().FindAndRefresh(untimed, false)->nPop, 1);
    EXPECT_FALSE(Stalls().GetGiftDataById(1)->isBuy);
    // Timed: not while its period runs, nor on the day it started.
    SetNow(2024, 5, 2, 9);
    // The period began on 1 May at 10:00 and lasts 24 hours. At 9:00 on 2 May the date has changed
    // but the offer has an hour left, so the purchase still stands.
    EXPECT_TRUE(Stalls().FindAndRefresh(timed, false)->isBuy);
    SetNow(2024, 5, 2, 11);
    const GiftData restarted = *Stalls().FindAndRefresh(timed, false);
    EXPECT_FALSE(restarted.isBuy);
    // 2 May is day 123 of the leap year 2024 (31 + 29 + 31 + 30 + 2). The new end is counted from
    // the restart at 11:00, not from the old end at 10:00.
    EXPECT_EQ(restarted.day, 123);
    EXPECT_TRUE(DateTimeExtend::SameReading(restarted.timer, DateTimeExtend::Make(2024, 5, 3, 11)));
    // Sold once and bought: it stays bought; forced, it restarts.
    EXPECT_TRUE(Stalls().FindAndRefresh(once, false)->isBuy);
    EXPECT_FALSE(Stalls().FindAndRefresh(once, true)->isBuy);
}

TEST_F(GiftRulesTest, offline_days_count_missed_days_since_the_last_refresh) {
    struct Case {
        int stampDaysAgo;
        int before;
        int after;
    };
    // The result is the gap in calendar days minus one, and a larger count already stored is kept.
    // A stamp from 7 May at 18:00 read on 10 May at 9:00 gives 2, though fewer than three full
    // days have passed. In the last case the gap gives 4, so the stored 6 stays.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 2}, {5, 0, 4}, {5, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stampDaysAgo);
        SetNow(2024, 5, 10 - c.stampDaysAgo, 18);
        StampToday();
        Stalls().OfflineDays(c.before);
        SetNow(2024, 5, 10, 9);
        Stalls().CheckOfflineTime();
        EXPECT_EQ(Stalls().OfflineDays(), c.after);
        // The check also moves the stamp to midnight of the current day, so a further check on
        // that day finds no gap.
        EXPECT_EQ(Stalls().LastLoseFocusTime(), "20240510000000");
    }
    // Three days in a row add nothing.
    Stalls().OfflineDays(0);
    for (int day = 11; day <= 13; ++day) {
        SetNow(2024, 5, day, 8);
        Stalls().CheckOfflineTime();
    }
    EXPECT_EQ(Stalls().OfflineDays(), 0);
}

TEST_F(GiftRulesTest, a_recall_pop_sends_its_event_and_clears_offline_days) {
    Gift(1, "1");
    Stall(1, GiftTriggerType::Recall, "1");
    // Tiers 1 and 2 both list the gift, so the test does not depend on which of these two is
    // current.
    Stall(2, GiftTriggerType::Recall, "1");
    StampToday();
    Stalls().OfflineDays(4);
    Mgr().GetTriggerMain();
    ASSERT_TRUE(Mgr().TryPopGift());
    Run(0.5);
    EXPECT_EQ(Stalls().OfflineDays(), 0);
    const auto line = Last("thinkinganalytics", "Recall_Gift_Open");
    ASSERT_FALSE(line.is_null());
    // The event carries the 4 days although the counter is already 0 here, so the count has to be
    // read before it is cleared.
    EXPECT_EQ(line["properties"]["RecallTime"], 4);
    EXPECT_EQ(line["properties"]["Gift_ID"], 1);
    EXPECT_EQ(Stalls().GetGiftDataById(1)->nPop, 0) << "the pop used one";
    EXPECT_NE(GiftPop::ins.Get(), nullptr);
}

// --- tiers -------------------------------------------------------------------------------

TEST_F(GiftRulesTest, the_tier_starts_at_the_default_falls_with_its_down_time_and_rises_by_purchases) {
    EXPECT_EQ(Stalls().GetStalls(), 1);
    Stalls().SetStalls(3);
    // Tier 3 lasts three days, from 1 May 10:00 to 4 May 10:00. One minute after that GetStalls
    // lowers the tier by a single step, to 2.
    EXPECT_EQ(Stalls().RefreshTime(), "20240504100000");
    SetNow(2024, 5, 4, 10, 1);
    EXPECT_EQ(Stalls().GetStalls(), 2);
    Stalls().SetStalls(9);
    EXPECT_EQ(Stalls().Stalls(), 3) << "clamped";
    Stalls().SetStalls(1);
    Stalls().AddBuyCount();
    EXPECT_EQ(Stalls().Stalls(), 2);
    Stalls().AddBuyCount();
    EXPECT_EQ(Stalls().Stalls(), 2);
    // One purchase lifts tier 1 to tier 2, and the count starts again there. The second purchase
    // makes it 1, which is not enough for tier 3.
    EXPECT_EQ(Stalls().BuyCount(), 1);

    Stalls().SetGiftTypeIndexData(GiftTriggerType::Cheap, 3);
    Stalls().SetStalls(3);
    EXPECT_EQ(Stalls().GetGiftTypeIndexData(GiftTriggerType::Cheap), -1) << "a new tier's rotation starts over";

    gift_const::giftStallsMax = 0;
    Stalls().SetStalls(1);
    EXPECT_EQ(Stalls().Stalls(), 3) << "without a range nothing changes";
}

// --- prices --------------------------------------------------------------------------------

TEST_F(GiftRulesTest, old_prices_read_in_the_c_locale) {
    struct Case {
        const char* price;
        float sale;
        const char* expected;
    };
    // The text before the first digit is kept and the rest must read as a number with a point:
    // 4.99 times 2 gives "$9.98". A comma or trailing text makes the amount 0 rather than 4, so
    // "€4,99" keeps its sign and becomes "€0.00".
    const Case cases[] = {{"$4.99", 2, "$9.98"},   {"US$1.5", 3, "US$4.50"}, {"4,99 €", 2, "0.00"},
                          {"€4,99", 2, "€0.00"}, {"free", 2, "0.00"},       {"", 2, "0.00"}};
    for (const Case& c : cases) EXPECT_EQ(GiftDataMgr::MoneyStrSale(c.price, c.sale), c.expected) << c.price;
    EXPECT_EQ(GiftDataMgr::MoneySplit("US$1.99"), (std::array<std::string, 2>{"US$", "1.99"}));
    // Without a digit the whole text lands in the amount part and the currency part stays empty.
    EXPECT_EQ(GiftDataMgr::MoneySplit("free"), (std::array<std::string, 2>{"", "free"}));
}

// --- purchases -------------------------------------------------------------------------------

TEST_F(GiftRulesTest, a_bought_gift_is_recorded_and_leaves_its_slot) {
    Gift(1, "1");
    Gift(2, "20,21,22");
    Stall(1, GiftTriggerType::Expensive, "1|2");
    StampToday();
    Mgr().GetTriggerMain();
    ASSERT_EQ(Slots(), (std::vector<int>{1, 2, 0, 0}));

    const cfgStores* single = GiftDataMgr::GetStoreCfgByIndex(1);
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, single);
    EXPECT_TRUE(Stalls().GetGiftDataById(1)->isBuy);
    // The slot is emptied in place. Gift 2 stays in slot 1 and does not move up.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 0, 0}));
    EXPECT_EQ(Shown(), (std::vector<int>{2}));

    // Tiers one by one: the progress opens the next, the last completes it.
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, GiftDataMgr::GetStoreCfgByIndex(20));
    EXPECT_EQ(Stalls().GetGiftUnlockData(2), 1);
    EXPECT_FALSE(Stalls().GetGiftDataById(2)->isBuy);
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, GiftDataMgr::GetStoreCfgByIndex(21));
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, GiftDataMgr::GetStoreCfgByIndex(22));
    EXPECT_EQ(Stalls().GetGiftUnlockData(2), 3);
    EXPECT_TRUE(Stalls().GetGiftDataById(2)->isBuy);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 0, 0, 0}));

    // Bought gifts are not placed again while their period runs.
    GiftDataMgr::Dispose();
    // Both records still say bought and their periods have not ended, so a fresh run finds nothing
    // to place, even with all four slots free.
    Mgr().GetTriggerMain();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GiftRulesTest, an_unlock_all_gift_completes_when_every_tier_is_bought_and_pricey_tiers_lift_the_tier) {
    Gift(2, "20,21,22").isUnlockAll = true;
    Stall(1, GiftTriggerType::Random, "2");
    // The subscript is the place in the table, not the store index that gifts refer to. The price
    // is raised before the purchase because the tier rule looks at it.
    ConfigManager::cfgStores[10].usd = 5.99f;  // store index 21
    StampToday();
    Mgr().GetTriggerMain();
    // The tiers are bought out of order, 22 before 21 and 20, which this kind of gift allows. The
    // list keeps the order of purchase, and the gift counts as bought once all three are in it.
    Mgr().DealBuyGift(*GiftDataMgr::GetStoreCfgByIndex(22));
    Mgr().DealBuyGift(*GiftDataMgr::GetStoreCfgByIndex(21));
    EXPECT_EQ(Stalls().GetGiftBuyData(2), (std::vector<int>{22, 21}));
    EXPECT_EQ(Stalls().Stalls(), 2) << "a purchase above $4.99";
    EXPECT_FALSE(Stalls().GetGiftDataById(2)->isBuy);
    Mgr().DealBuyGift(*GiftDataMgr::GetStoreCfgByIndex(20));
    EXPECT_TRUE(Stalls().GetGiftDataById(2)->isBuy);
}

TEST_F(GiftRulesTest, a_remove_ads_purchase_records_no_gift) {
    // The gift sells a single store row and is on show, so the purchase event would normally mark
    // it as bought. The type Ads of the row is what prevents that.
    Store(30, GiftType::Ads, "30,1", 3.99f);
    Gift(1, "30");
    Stall(1, GiftTriggerType::Random, "1");
    StampToday();
    Mgr().GetTriggerMain();
    EventMgr::Emit(InternalPurchaseMgr::BuySuccessEventKey, GiftDataMgr::GetStoreCfgByIndex(30));
    EXPECT_FALSE(Stalls().GetGiftDataById(1)->isBuy);
}

} // namespace
