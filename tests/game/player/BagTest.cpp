/*
 * Checks how the player's bag changes, saves and announces its counts, how it counts uses, and
 * which ids have a count at all. The fixture sets up the records through DB::Init, takes DB::Bag
 * from them and turns each event it hears into a line of text, so a test can compare order and
 * content in one step. Tests that run a table of cases call InitLocalDataAll to return to the
 * starting counts and then clear heard, so that what remains comes from the call under test.
 */
#include "tests/game/core/data/StoreFixture.h"

#include "game/player/DB.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Tolvane::DataCenter::DataManager;
using UserData::Bag;
using Lines = std::vector<std::string>;

// Records the bag's announcements in the order they arrive.
class BagTest : public StoreFixture {
protected:
    BagTest() {
        // Has to run before DB::Bag is read on the next line.
        DB::Init(manager);
        bag = DB::Bag;
        // Subscribes for all named ids, including those without a slot, since Modify announces
        // them too.
        for (const auto& [id, name] : EnumNames<PropID>::entries) {
            const std::string key = Bag::Key_Update(id);
            // The key is captured by copy because the loop's string is gone by the time the event
            // fires.
            EventMgr::On(key, [this, key](int oldCount, int newCount) {
                heard.push_back(key + "(" + std::to_string(oldCount) + "," + std::to_string(newCount) + ")");
            });
        }
        EventMgr::On("TrackUpdateItem", [this](PropID id, int oldCount, int newCount, const std::string& place) {
            heard.push_back("TrackUpdateItem(" + EnumExtend::Name(id) + "," + std::to_string(oldCount) + "," +
                            std::to_string(newCount) + "," + place + ")");
        });
    }

    DataManager manager;
    Bag* bag = nullptr;
    Lines heard;
};

TEST_F(BagTest, modify_counts_saves_and_announces_in_order) {
    struct Case {
        const char* name;
        std::function<std::int32_t(Bag&)> act;
        // The count before the change, not after it: a Hammer use from 3 to 2 returns 3.
        std::int32_t returned;
        Lines heard;
    };
    // An empty place leaves out the TrackUpdateItem line, and passing false leaves out the Update
    // line. A change of 0 is still announced, and a count may go below zero: Back goes from 3 to
    // -2. The set form reports the old count it is given, 3, although the record starts at 5.
    const Case cases[] = {
        {"a use with a place", [](Bag& b) { return b.Modify(PropID::Hammer, -1, "Game"); }, 3,
         {"Update.Hammer(3,2)", "TrackUpdateItem(Hammer,3,2,Game)"}},
        {"a gain without a place", [](Bag& b) { return b.Modify(PropID::Money, 50, ""); }, 0, {"Update.Money(0,50)"}},
        {"no update key", [](Bag& b) { return b.Modify(PropID::Energy, -1, false, "AutoRecovery"); }, 5,
         {"TrackUpdateItem(Energy,5,4,AutoRecovery)"}},
        {"an id without a slot", [](Bag& b) { return b.Modify(PropID::Skin, 7, "X"); }, 0,
         {"Update.Skin(0,7)", "TrackUpdateItem(Skin,0,7,X)"}},
        {"a change of 0", [](Bag& b) { return b.Modify(PropID::Star, 0, "Game"); }, 0,
         {"Update.Star(0,0)", "TrackUpdateItem(Star,0,0,Game)"}},
        {"overspending", [](Bag& b) { return b.Modify(PropID::Back, -5, "Game"); }, 3,
         {"Update.Back(3,-2)", "TrackUpdateItem(Back,3,-2,Game)"}},
        {"set form", [](Bag& b) { b.Modify(PropID::Energy, 3, 9, true, "Restore"); return 0; }, 0,
         {"Update.Energy(3,9)", "TrackUpdateItem(Energy,3,9,Restore)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case relies on the starting counts: 3 for Hammer and Back, 5 for Energy, 0 for
        // Money and Star.
        manager.InitLocalDataAll();
        heard.clear();
        EXPECT_EQ(c.act(*bag), c.returned);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(BagTest, a_use_is_counted_and_saved_before_anyone_hears_of_it) {
    std::string storedWhenHeard;
    // Reads the store from inside the announcement, which shows what was already saved at that
    // moment. The default of -1 would give away a count not yet written.
    EventMgr::On("Update.Hammer", [&](int, int) {
        storedWhenHeard = std::to_string(store.GetInt("Bag.hammer", -1)) + " " + store.GetString("Bag.useTotalNum");
    });
    EXPECT_EQ(bag->Modify(PropID::Hammer, -1, "Game"), 3);
    EXPECT_EQ(storedWhenHeard, R"(2 {"Hammer":1})");
    EXPECT_EQ(bag->GetUseNum(PropID::Hammer), 1);
    EXPECT_EQ(bag->GetTotalUseNum(PropID::Hammer), 1);
    EXPECT_FALSE(store.HasKey("Bag.useNum")) << "uses of the level run are never stored";
    EXPECT_FALSE(store.HasKey("Bag.useNum.Hammer"));
}

TEST_F(BagTest, use_counts_per_run_and_for_all_time) {
    // Ten uses of 3 hammers take the count below zero, and all ten are still counted.
    for (int i = 0; i < 10; ++i) bag->Modify(PropID::Hammer, -1, "Game");
    bag->Modify(PropID::Money, -30, "GoldBuy");
    // A gain is not a use, so the total for Money stays at the 30 spent just before.
    bag->Modify(PropID::Money, 100, "PassLevel");
    EXPECT_EQ(bag->GetUseNum(PropID::Hammer), 10);
    EXPECT_EQ(bag->GetTotalUseNum(PropID::Hammer), 10);
    EXPECT_EQ(bag->GetTotalUseNum(PropID::Money), 30);
    EXPECT_EQ(bag->GetTotalUseNum(PropID::Back), 0);
    EXPECT_EQ(store.GetString("Bag.useTotalNum"), R"({"Hammer":10,"Money":30})");

    // Empties the counts of the run and leaves the totals alone.
    bag->UseNum.Clear(true);  // the next level
    EXPECT_EQ(bag->GetUseNum(PropID::Hammer), 0);
    EXPECT_EQ(bag->GetTotalUseNum(PropID::Hammer), 10);

    bag->Modify(PropID::Skin, -2, "");
    EXPECT_EQ(bag->GetUseNum(PropID::Skin), 2) << "uses of an id without a slot are counted too";
    EXPECT_EQ(bag->GetProp(PropID::Skin), 0);
}

// Spending and use counting at the ends of the 32-bit range stop there.
TEST_F(BagTest, counts_and_uses_stop_at_the_ends_of_their_type) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::int32_t held, usedBefore, change;
        std::int32_t after, usedAfter;
    };
    // Min has a size one larger than Max, so a spend of Min cannot be negated in 32 bits. In the
    // first case the count is 3 + Min, still in range, while the uses, 5 plus that size, stop at
    // Max. In the second, Min + 2 - 5 stops at Min but all 5 uses are counted.
    const Case cases[] = {
        {"the smallest change", 3, 5, Min, Min + 3, Max},
        {"spending past the smallest count", Min + 2, 0, -5, Min, 5},
        {"a use past the largest use count", 10, Max, -1, 9, Max},
        {"a gain past the largest count", Max - 1, 0, 2, Max, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.InitLocalDataAll();
        bag->Hammer(c.held);
        // Both counters are preset, so the total and the count of the run are each shown to stop
        // at the limit.
        if (c.usedBefore) bag->UseTotalNum.Set(PropID::Hammer, c.usedBefore, false);
        if (c.usedBefore) bag->UseNum.Set(PropID::Hammer, c.usedBefore, false);
        // Cleared after the setup, so that front() below is a line of the Modify call.
        heard.clear();
        EXPECT_EQ(bag->Modify(PropID::Hammer, c.change, "Game"), c.held);
        EXPECT_EQ(bag->Hammer(), c.after);
        EXPECT_EQ(bag->GetUseNum(PropID::Hammer), c.usedAfter);
        EXPECT_EQ(bag->GetTotalUseNum(PropID::Hammer), c.usedAfter);
        EXPECT_EQ(heard.front(), "Update.Hammer(" + std::to_string(c.held) + "," + std::to_string(c.after) + ")");
    }
}

TEST_F(BagTest, slots_exist_for_six_ids_only) {
    for (PropID id : {PropID::Money, PropID::Energy, PropID::Star, PropID::Hammer, PropID::Back, PropID::AdFree}) {
        bag->SetProp(id, 42);
        EXPECT_EQ(bag->GetProp(id), 42) << EnumExtend::Name(id);
    }
    EXPECT_EQ(store.GetInt("Bag.adFree"), 42);
    for (PropID id : {PropID::Skin, PropID::UnlimitedEnergy, PropID::EnergyAutoRecoveryUpLimit}) {
        bag->SetProp(id, 42);
        // Setting an id without a slot is ignored and reading it gives 0, with no error in either
        // case.
        EXPECT_EQ(bag->GetProp(id), 0) << EnumExtend::Name(id);
    }
    // This value has an accessor of its own, which SetProp by id does not reach.
    EXPECT_EQ(bag->EnergyAutoRecoveryUpLimit(), 0);
}

TEST_F(BagTest, modify_show_announces_without_changing_a_count) {
    bag->Money(70);
    heard.clear();
    // The first two calls take a start and a change. Passed by reference, the start is also moved
    // on, from 100 to 105. With one number the announcement runs from it to the real count, 10 to
    // 70, and with none it repeats the real count.
    std::int32_t shown = 100;
    bag->ModifyShow(PropID::Money, 100, 20);
    bag->ModifyShow(PropID::Money, std::ref(shown), 5);
    bag->ModifyShow(PropID::Money, 10);
    bag->ModifyShow(PropID::Money);
    EXPECT_EQ(heard, (Lines{"Update.Money(100,120)", "Update.Money(100,105)", "Update.Money(10,70)",
                            "Update.Money(70,70)"}));
    EXPECT_EQ(shown, 105);
    EXPECT_EQ(bag->GetProp(PropID::Money), 70);
}

TEST(BagKeys, update_keys_use_the_member_name) {
    EXPECT_EQ(Bag::Key_Update(PropID::Money), "Update.Money");
    EXPECT_EQ(Bag::Key_Update(PropID::EnergyAutoRecoveryUpLimit), "Update.EnergyAutoRecoveryUpLimit");
    // A value without a name falls back to its number.
    EXPECT_EQ(Bag::Key_Update(static_cast<PropID>(99)), "Update.99");
    EXPECT_EQ(Bag::Key("money"), "Bag.money");
}

} // namespace
