/*
 * Checks the energy rules by writing a stored count and a clock text into the bag, moving the
 * manual wall clock, and reading the result through EnergyMgr. Reading is not passive: GetEnergy
 * collects the recovered points and moves or clears the recovery anchor, so the order of reads and
 * checks matters. Changes are watched from three sides: the bag's stored values, the counter
 * announcements collected in heard, and the last analytics event of a name. Tables of cases cover
 * recovery, clamping and grant reports; the single tests cover sequences such as spending, waiting
 * and relaunching.
 */
#include "tests/game/meta/energy/EnergyFixture.h"

#include "game/core/events/EventMgr.h"
#include "game/player/ItemGrant.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

class EnergyMgrTest : public EnergyFixture {
protected:
    // An announcement is kept as text such as "5->4", so one comparison with heard checks the
    // number of announcements, their order and both values.
    EnergyMgrTest() {
        EventMgr::On("Update.Energy", [this](int from, int to) { heard.push_back(std::to_string(from) + "->" + std::to_string(to)); });
    }
    std::vector<std::string> heard;
};

// One reading of energy from a stored count and anchor.
struct RecoveryCase {
    const char* name;
    int energy;
    std::optional<std::int64_t> anchorIn;  // seconds from now; none: empty
    // Takes precedence over anchorIn, which lets a case store text that is no date.
    const char* anchorText;                // stored as is when set
    int expected;
    std::optional<std::int64_t> anchorAfter;  // seconds from now; none: cleared
    std::int64_t next;                        // seconds to the next point after the reading
};
// GoogleTest finds this overload through the parameter's namespace and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

class RecoveryTest : public EnergyMgrTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryTest, reading_energy_collects_whole_periods_up_to_the_cap) {
    const RecoveryCase& c = GetParam();
    Bag().Energy(c.energy);
    if (c.anchorText) Bag().EnergyAutoRecoveryTime(c.anchorText);
    else if (c.anchorIn) Bag().EnergyAutoRecoveryTime(LocalIn(*c.anchorIn));

    // This reading does the collecting, so the anchor can only be compared after it.
    EXPECT_EQ(Mgr().GetEnergy(), c.expected);
    // An empty text in the bag means that no recovery clock is running.
    const std::string anchorAfter = c.anchorAfter ? LocalIn(*c.anchorAfter) : std::string();
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), anchorAfter);
    EXPECT_TRUE(heard.empty()) << "recovery is silent on the counters";
    // At or above the cap no further point is due, so the 0 in the next column of those cases is
    // only a filler and is not compared.
    if (c.expected < 5) {
        EXPECT_EQ(Mgr().GetToNextAutoRecoveryTime(), c.next);
    }
}

// The anchor moves by whole periods only: from -1500 two periods of 600 bring it to -300, which
// leaves 300 s to the next point. The century case yields over five million periods and must still
// end at 5. The last argument makes the case names part of the test names, so they have to be
// unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryTest,
    ::testing::Values(
        // 25 minutes at 10 per point: 2 points, 5 minutes of the third kept.
        RecoveryCase{"two_points_and_the_rest_of_a_period_kept", 2, -1500, nullptr, 4, -300, 300},
        RecoveryCase{"points_stop_at_the_cap_and_the_clock_stops", 3, -1500, nullptr, 5, std::nullopt, 0},
        RecoveryCase{"one_short_of_the_cap_after_two_hours", 4, -7200, nullptr, 5, std::nullopt, 0},
        RecoveryCase{"a_period_not_yet_over_grants_nothing", 2, -599, nullptr, 2, -599, 1},
        // Longer than 68 years: beyond 32-bit seconds.
        RecoveryCase{"an_absence_of_a_century", 0, -3'200'000'000LL, nullptr, 5, std::nullopt, 0},
        RecoveryCase{"above_the_cap_nothing_and_the_clock_kept", 7, -3000, nullptr, 7, -3000, 0},
        RecoveryCase{"below_the_cap_without_a_clock_it_starts_now", 3, std::nullopt, nullptr, 3, 0, 600},
        RecoveryCase{"a_clock_set_back_counts_from_now", 2, 3600, nullptr, 2, 0, 600},
        RecoveryCase{"an_unreadable_anchor_counts_from_now", 2, std::nullopt, "yesterday", 2, 0, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyMgrTest, the_clock_starts_when_energy_falls_below_the_cap_wherever_it_is_spent) {
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), "");
    // ModifyEnergy returns the count before the change, here the full 5, not the 4 that is left.
    EXPECT_EQ(Mgr().ModifyEnergy(-1, true, "PauseRestart"), 5);
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), LocalIn(0)) << "no screen has to ask for the clock";
    // The two waits stand on both sides of the period's end: 599 s give nothing, the 600th second
    // gives the point.
    Wait(599);
    EXPECT_EQ(Mgr().GetEnergy(), 4);
    Wait(1);
    EXPECT_EQ(Mgr().GetEnergy(), 5);
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), "");
    // Only the spend was announced; the recovered point changed the count from 4 to 5 without a
    // word.
    EXPECT_EQ(heard, (std::vector<std::string>{"5->4"}));
}

TEST_F(EnergyMgrTest, a_clock_left_running_at_the_cap_pays_all_its_periods_once_energy_is_spent) {
    // The clock runs from 10:00 below the cap; a purchase fills energy at once.
    Bag().Energy(3);
    // The test's present is 10:01, one minute into a running period.
    const std::string tenOClock = LocalIn(-60);
    Bag().EnergyAutoRecoveryTime(tenOClock);
    Mgr().ModifyEnergy(2, true, "GoldBuy");
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), tenOClock) << "a purchase to the cap leaves the clock running";
    Wait(7200 - 60);  // 12:00
    EXPECT_EQ(Mgr().GetEnergy(), 5);
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), tenOClock) << "a reading at the cap changes no anchor";
    // Spending starts a clock only where none runs. Here the old anchor stays, with 7200 / 600 =
    // 12 periods behind it.
    Mgr().ModifyEnergy(-1, true, "PauseRestart");
    // Looks at the stored count first, because the GetEnergy below collects the waiting point and
    // would hide the 4.
    EXPECT_EQ(Bag().Energy(), 4);
    EXPECT_EQ(Mgr().GetEnergy(), 5) << "every period since 10:00 counts: the point comes back at once";
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), "") << "recovery to the cap stops the clock";
}

TEST_F(EnergyMgrTest, a_grant_past_the_cap_by_the_bag_leaves_the_clock_as_it_was) {
    Bag().Energy(2);
    const std::string anchor = LocalIn(-300);
    Bag().EnergyAutoRecoveryTime(anchor);
    // 2 + 8 = 10 goes past the recovery cap of 5: that cap limits recovery, not grants. The half
    // period already run is kept too.
    Bag().Modify(PropID::Energy, 8, true, "AdsBuy");
    EXPECT_EQ(Mgr().GetEnergy(), 10);
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), anchor);
}

TEST_F(EnergyMgrTest, recovery_continues_across_a_restart_of_the_program) {
    Mgr().ModifyEnergy(-3, true, "FailClickHome");
    Wait(700);
    // Nobody read the energy during the 700 s, so the period that has passed is not yet in the
    // stored count of 2.
    Relaunch();
    EXPECT_EQ(DB::Bag->Energy(), 2) << "the count was stored";
    Wait(1000);  // 1700 s since the spend
    // 1700 s hold two whole periods, so 2 + 2 = 4, and 500 s of the third remain, which leaves
    // 100. The manager is fetched anew through I(), since Relaunch disposes of the earlier one.
    EXPECT_EQ(EnergyMgr::I().GetEnergy(), 4);
    EXPECT_EQ(EnergyMgr::I().GetToNextAutoRecoveryTime(), 100);
    Relaunch();
    EXPECT_EQ(EnergyMgr::I().GetToNextAutoRecoveryTime(), 100) << "the moved anchor was stored";
}

TEST_F(EnergyMgrTest, a_raised_cap_counts_only_when_larger) {
    Bag().EnergyAutoRecoveryUpLimit(8);
    EXPECT_EQ(Mgr().GetEnergyAutoRecoveryUpLimit(), 8);
    Bag().Energy(5);
    // 6000 s are ten periods, enough for 15 points; the raised cap cuts them to 8. Under the
    // configured cap of 5 the count would not have moved.
    Bag().EnergyAutoRecoveryTime(LocalIn(-6000));
    EXPECT_EQ(Mgr().GetEnergy(), 8);
    // The larger of the configured and the raised cap applies, so 3 cannot lower the 5.
    Bag().EnergyAutoRecoveryUpLimit(3);
    EXPECT_EQ(Mgr().GetEnergyAutoRecoveryUpLimit(), 5);
}

TEST_F(EnergyMgrTest, a_period_of_zero_recovers_nothing) {
    // With a period of zero recovery is off, however old the anchor is.
    base_const::EnergyAutoRecoveryTime = 0;
    Bag().Energy(1);
    Bag().EnergyAutoRecoveryTime(LocalIn(-100000));
    EXPECT_EQ(Mgr().GetEnergy(), 1);
}

struct ModifyCase {
    const char* name;
    int energy;
    int increment;
    int expected;
};
void PrintTo(const ModifyCase& c, std::ostream* os) { *os << c.name; }

class ModifyTest : public EnergyMgrTest, public ::testing::WithParamInterface<ModifyCase> {};

TEST_P(ModifyTest, changes_stay_between_zero_and_the_maximum) {
    const ModifyCase& c = GetParam();
    Bag().Energy(c.energy);
    // The returned value is the old count even when it lies outside the range, as with 102.
    EXPECT_EQ(Mgr().ModifyEnergy(c.increment, true, "Test"), c.energy);
    EXPECT_EQ(Bag().Energy(), c.expected);
    // The announcement is made even if clamping leaves the count as it was: spending at 0 is heard
    // as "0->0".
    EXPECT_EQ(heard, (std::vector<std::string>{std::to_string(c.energy) + "->" + std::to_string(c.expected)}));
}

// The clamp works on the sum: 97 + 5 = 102 becomes 99, and 102 - 1 = 101 becomes 99 as well, so
// there a spend of one takes three.
INSTANTIATE_TEST_SUITE_P(Cases, ModifyTest,
                         ::testing::Values(ModifyCase{"spend_one", 3, -1, 2}, ModifyCase{"never_below_zero", 0, -1, 0},
                                           ModifyCase{"never_above_the_maximum", 97, 5, 99},
                                           ModifyCase{"a_video_grant_past_the_maximum_clamps_at_the_next_change", 102, -1, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyMgrTest, changes_are_reported_with_their_place) {
    // The second argument controls only the counter announcement; the analytics event is sent
    // either way.
    Mgr().ModifyEnergy(-1, false, "FailRestart");
    nlohmann::json line = Last("thinkinganalytics", "Deduct_Energy");
    ASSERT_FALSE(line.is_null());
    EXPECT_EQ(line.dump().find("FailRestart") != std::string::npos, true) << line.dump();
    // A deduction reports the count left after it, 5 - 1 = 4, while the grant below reports its
    // increment of 3 and not the new count.
    EXPECT_NE(line.dump().find("\"Remaining_Energy\":4"), std::string::npos) << line.dump();
    EXPECT_NE(line.dump().find("\"GameType\":\"Normal\""), std::string::npos) << line.dump();
    EXPECT_TRUE(heard.empty()) << "no counter announcement without the flag";

    Mgr().ModifyEnergy(3, true, "GoldBuy");
    line = Last("thinkinganalytics", "Get_Energy");
    ASSERT_FALSE(line.is_null());
    EXPECT_NE(line.dump().find("\"EnergyType\":\"Num\""), std::string::npos) << line.dump();
    EXPECT_NE(line.dump().find("\"EnergyNum\":3"), std::string::npos) << line.dump();
    EXPECT_NE(line.dump().find("\"Type\":\"GoldBuy\""), std::string::npos) << line.dump();
}

// "Get_Energy" for every kind of grant, a zero increment included: the
// event's own parameters, then the common ones.
struct GetEnergyCase {
    const char* name;
    bool challenge;
    // The call under test, kept as a function so that point grants and timed grants share one
    // table.
    std::function<void(EnergyMgr&)> grant;
    const char* gameType;
    const char* place;
    const char* energyType;
    int energyNum;
};
void PrintTo(const GetEnergyCase& c, std::ostream* os) { *os << c.name; }

class GetEnergyTest : public EnergyMgrTest, public ::testing::WithParamInterface<GetEnergyCase> {};

TEST_P(GetEnergyTest, carries_its_parameters) {
    const GetEnergyCase& c = GetParam();
    // A challenge level equal to the player's level makes the reports say "Challenge" instead of
    // "Normal".
    if (c.challenge) DB::ChallengeLevel->ChallengeLevelID(DB::User->MaxLv());
    c.grant(Mgr());
    const nlohmann::json line = Last("thinkinganalytics", "Get_Energy");
    // Stops if no such event was sent, before the lookups below reach into it.
    ASSERT_TRUE(line.is_object());
    const nlohmann::json& p = line["properties"];
    EXPECT_EQ(p["GameType"], c.gameType);
    EXPECT_EQ(p["Type"], c.place);
    EXPECT_EQ(p["EnergyType"], c.energyType);
    EXPECT_EQ(p["EnergyNum"], c.energyNum);
    EXPECT_EQ(p["Level_ID"], 10);
    std::vector<std::string> keys;
    for (const auto& [key, value] : p.items()) keys.push_back(key);
    // The exact count also catches a parameter added by mistake, which the single comparisons
    // would miss.
    EXPECT_EQ(keys.size(), 6u) << p.dump() << ": the four of the event and the two common ones";
    EXPECT_TRUE(p.contains("IsNew")) << p.dump();
}

// A zero increment counts as a grant, not a deduction, and is reported even without an
// announcement. The unlimited hour is given as 3600.9 s to show that the fraction is dropped in
// the report.
INSTANTIATE_TEST_SUITE_P(
    Grants, GetEnergyTest,
    ::testing::Values(
        GetEnergyCase{"zero_points", false, [](EnergyMgr& m) { m.ModifyEnergy(0, true, "GoldBuy"); }, "Normal", "GoldBuy", "Num", 0},
        GetEnergyCase{"zero_points_on_a_challenge", true, [](EnergyMgr& m) { m.ModifyEnergy(0, false, "Reward"); }, "Challenge",
                      "Reward", "Num", 0},
        GetEnergyCase{"three_points", false, [](EnergyMgr& m) { m.ModifyEnergy(3, true, "Chest"); }, "Normal", "Chest", "Num", 3},
        GetEnergyCase{"an_hour_unlimited", false, [](EnergyMgr& m) { m.ModifyUnlimitedEnergy(3600.9, "Reward"); }, "Normal",
                      "Reward", "Time", 3600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyMgrTest, nothing_is_deducted_during_an_unlimited_period) {
    Mgr().ModifyUnlimitedEnergy(3600, "Reward");
    EXPECT_TRUE(Mgr().JudgeUnlimitedEnergyState());
    // Has to come after the unlimited grant, which itself fills energy to the cap.
    Bag().Energy(0);
    EXPECT_TRUE(Mgr().JudgeHaveEnergy());
    EXPECT_EQ(Mgr().ModifyEnergy(-1, true, "PauseClickHome"), 0);
    EXPECT_EQ(Bag().Energy(), 0);
    const nlohmann::json line = Last("thinkinganalytics", "Deduct_Energy");
    ASSERT_FALSE(line.is_null());
    // The spend is still reported, with 10000 in place of the real count of 0.
    EXPECT_NE(line.dump().find("\"Remaining_Energy\":10000"), std::string::npos) << line.dump();
    EXPECT_TRUE(heard.empty());

    Mgr().ModifyEnergy(2, true, "Reward");
    EXPECT_EQ(Bag().Energy(), 2) << "a grant is applied in full";
}

TEST_F(EnergyMgrTest, unlimited_periods_extend_from_their_end_or_start_now) {
    int changes = 0;
    EventMgr::On(EnergyMgr::EventUpdateUnlimitedEnergyChange, [&] { ++changes; });
    // A period still running is extended at its end: 36000 + 3600 = 39600 s from now.
    Bag().UnlimitedEnergy(LocalIn(36000));
    Mgr().ModifyUnlimitedEnergy(3600, "Reward");
    EXPECT_EQ(Bag().UnlimitedEnergy(), LocalIn(39600));
    EXPECT_EQ(Mgr().GetUnlimitedEnergy(), 39600);

    // A period that ended 500 s ago is no base for the next one: the result is 3600 from now, not
    // 3100.
    Bag().UnlimitedEnergy(LocalIn(-500));
    Mgr().ModifyUnlimitedEnergy(3600, "Reward");
    EXPECT_EQ(Mgr().GetUnlimitedEnergy(), 3600);
    EXPECT_EQ(changes, 2);
    const nlohmann::json line = Last("thinkinganalytics", "Get_Energy");
    ASSERT_FALSE(line.is_null());
    EXPECT_NE(line.dump().find("\"EnergyType\":\"Time\""), std::string::npos) << line.dump();
    EXPECT_NE(line.dump().find("\"EnergyNum\":3600"), std::string::npos) << line.dump();

    // Stops exactly at the end, which already counts as over. The reading that follows is what
    // clears the stored text.
    Wait(3600);
    EXPECT_EQ(Mgr().GetUnlimitedEnergy(), 0);
    EXPECT_EQ(Bag().UnlimitedEnergy(), "") << "an ended period is cleared";
    EXPECT_FALSE(Mgr().JudgeUnlimitedEnergyState());
}

TEST_F(EnergyMgrTest, an_unlimited_grant_fills_energy_to_the_configured_cap_silently) {
    Bag().Energy(1);
    const std::string anchor = LocalIn(-120);
    Bag().EnergyAutoRecoveryTime(anchor);
    // The length of the period plays no part in the filling: 60 s are enough to bring 1 up to 5.
    Mgr().ModifyUnlimitedEnergy(60, "Reward");
    EXPECT_EQ(Bag().Energy(), 5);
    EXPECT_EQ(Bag().EnergyAutoRecoveryTime(), anchor) << "filled by a grant, not by recovery: the clock runs on";
    EXPECT_TRUE(heard.empty());
}

TEST_F(EnergyMgrTest, an_unreadable_unlimited_end_counts_as_none_and_is_cleared) {
    Bag().UnlimitedEnergy("soon");
    // The reading both treats the text as no period and removes it, so the check of the bag comes
    // second.
    EXPECT_EQ(Mgr().GetUnlimitedEnergy(), 0);
    EXPECT_EQ(Bag().UnlimitedEnergy(), "");
}

TEST_F(EnergyMgrTest, the_level_rule_makes_energy_unlimited_below_its_level) {
    Bag().Energy(0);
    // Level 5 is the last one below the limit of 6; at level 6 the same count of 0 means no
    // energy.
    DB::User->MaxLv(5);
    EXPECT_TRUE(Mgr().JudgeConfiguredUnlimitedEnergy());
    EXPECT_TRUE(Mgr().JudgeHaveEnergy());
    DB::User->MaxLv(6);
    EXPECT_FALSE(Mgr().JudgeConfiguredUnlimitedEnergy());
    EXPECT_FALSE(Mgr().JudgeHaveEnergy());
    base_const::UnlimitedEnergyLv = -1;
    EXPECT_TRUE(Mgr().JudgeHaveEnergy()) << "-1: always unlimited";
    Mgr().ModifyEnergy(-1, true, "PauseRestart");
    EXPECT_EQ(Bag().Energy(), 0);
}

TEST_F(EnergyMgrTest, granted_items_go_through_the_rules) {
    Bag().Energy(98);
    // The grant takes the same clamp as ModifyEnergy: 98 + 5 = 103 ends at 99.
    EXPECT_TRUE(UserData::GrantItem(PropID::Energy, 5, "Chest"));
    EXPECT_EQ(Bag().Energy(), 99) << "clamped at the maximum";
    // The count of this item is in minutes: 30 * 60 = 1800 s.
    EXPECT_TRUE(UserData::GrantItem(PropID::UnlimitedEnergy, 30, "Chest"));
    EXPECT_EQ(Mgr().GetUnlimitedEnergy(), 1800);
    EXPECT_FALSE(Last("thinkinganalytics", "Get_Energy").is_null());
}

TEST_F(EnergyMgrTest, announcing_the_raised_cap_reports_the_value) {
    std::vector<int> announced;
    EventMgr::On(EnergyMgr::EventUpdateEnergyAutoReplyUpLimitChange, [&](int v) { announced.push_back(v); });
    // Only a value strictly between the configured cap of 5 and the maximum of 99 is announced, so
    // 5 and 99 themselves stay silent.
    Mgr().ModifyEnergyAutoRecoveryUpLimit(5);    // not above the configured cap
    Mgr().ModifyEnergyAutoRecoveryUpLimit(99);   // not below the maximum
    Mgr().ModifyEnergyAutoRecoveryUpLimit(8);
    // Restoring announces the configured cap, which is the 5 at the end of the list.
    Mgr().RestoreEnergyAutoRecoveryUpLimit();
    EXPECT_EQ(announced, (std::vector<int>{8, 5}));
}

} // namespace
