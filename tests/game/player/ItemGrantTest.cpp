/*
 * Checks UserData::GrantItem, which takes an item id and a count and brings the reward to the
 * record it belongs to. Most tests leave the energy rules and the skin catalogue uninstalled, so
 * grants go straight into the bag and the skin record; the last one installs a recorder for both
 * and checks that nothing gets past it. The wall clock is fixed because unlimited energy is stored
 * as an end time, which LocalIn computes for the comparison.
 */
#include "tests/game/core/data/StoreFixture.h"

#include "game/core/util/DateTimeExtend.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "platform/engine/Clock.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Tolvane::DataCenter::DataManager;
using Lines = std::vector<std::string>;

// The grant path with its default seams (no energy rules, no skin
// catalogue), on a fixed local clock.
class ItemGrantTest : public StoreFixture {
public:
    ItemGrantTest() {
        DB::Init(manager);
        pk::Clock::SetCurrent(&clock);
        clock.SetWall(std::chrono::system_clock::from_time_t(1'800'000'000));
        EventMgr::On("Update.Money", [this](int from, int to) { heard.push_back("Money " + std::to_string(from) + "->" + std::to_string(to)); });
        EventMgr::On("Update.AdFree", [this](int from, int to) { heard.push_back("AdFree " + std::to_string(from) + "->" + std::to_string(to)); });
    }
    // The current clock is a pointer to a member, so it is unset here, before the members are
    // destroyed.
    ~ItemGrantTest() override { pk::Clock::SetCurrent(nullptr); }

    // Gives the text of the local time that many seconds from now, negative for the past. The
    // local date's own seconds go through the UTC conversion, so no zone offset is added a second
    // time, and the factor 1000 turns them into milliseconds.
    std::string LocalIn(std::int64_t seconds) const {
        const std::int64_t now = DateTimeExtend::TotalSeconds(clock.LocalDate());
        return DateTimeExtend::ToStringFull(DateTimeExtend::TimeStampToDateTimeUTC((now + seconds) * 1000));
    }

    DataManager manager;
    pk::ManualClock clock;
    Lines heard;
};

// One case per kind of item id.
TEST_F(ItemGrantTest, every_kind_of_item_reaches_its_place) {
    struct Case {
        const char* name;
        PropID id;
        std::int32_t count;
        // The expected return value of GrantItem; false means that the id is not one it grants.
        bool granted;
        std::function<void(ItemGrantTest&)> check;
    };
    // The counts build on the starting bag: Hammer 3 and a count of -2 give 5, Energy 5 and 3 give
    // 8. Unlimited energy is counted in minutes, so 30 moves the end by 1800 seconds.
    const Case cases[] = {
        {"a currency", PropID::Money, 40, true, [](ItemGrantTest& t) {
             EXPECT_EQ(DB::Bag->Money(), 40);
             EXPECT_EQ(t.heard, Lines{"Money 0->40"});
         }},
        {"a prop slot, a negative count as its size", PropID::Hammer, -2, true, [](ItemGrantTest&) { EXPECT_EQ(DB::Bag->Hammer(), 5); }},
        {"energy, straight into the bag without its rules", PropID::Energy, 3, true, [](ItemGrantTest&) { EXPECT_EQ(DB::Bag->Energy(), 8); }},
        {"unlimited minutes extend the end from now", PropID::UnlimitedEnergy, 30, true, [](ItemGrantTest& t) {
             EXPECT_EQ(DB::Bag->UnlimitedEnergy(), t.LocalIn(1800));
         }},
        {"a skin, unlocked without the catalogue", PropID::Skin, 4, true, [](ItemGrantTest&) {
             EXPECT_EQ(DB::Skin->UnLockSkins.Value(), std::vector<std::int32_t>{4});
         }},
        {"remove-ads sets the user's and the bag's flag", PropID::AdFree, 1, true, [](ItemGrantTest& t) {
             EXPECT_TRUE(DB::User->AdFree());
             EXPECT_EQ(DB::Bag->AdFree(), 1);
             EXPECT_EQ(t.heard, Lines{"AdFree 0->1"});
         }},
        {"a raised energy cap is not granted by id", PropID::EnergyAutoRecoveryUpLimit, 10, false, [](ItemGrantTest&) {
             EXPECT_EQ(DB::Bag->EnergyAutoRecoveryUpLimit(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case's grant. Clearing heard afterwards leaves the events of this
        // grant alone in it.
        manager.InitLocalDataAll();
        heard.clear();
        EXPECT_EQ(UserData::GrantItem(c.id, c.count, "Test"), c.granted);
        c.check(*this);
    }
}

// Counts from reward lists, whatever their sign or size: a grant never takes
// anything away, and one the bag cannot hold stops at the largest count.
TEST_F(ItemGrantTest, a_grant_never_lowers_a_count_and_stops_at_the_largest) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::int32_t held;
        std::int32_t count;
        std::int32_t after;
        bool logged;
    };
    // The count's size is cut to Max before it is added, which is why Min on -5 gives Max - 5. A
    // warning is expected where the size or the sum had to be cut: Max - 10 plus 10 fits exactly
    // and logs nothing.
    const Case cases[] = {
        {"the smallest count on an empty bag", 0, Min, Max, true},
        {"the smallest count on a bag in debt", -5, Min, Max - 5, true},
        {"the largest count on a non-zero bag", 500, Max, Max, true},
        {"a count that just reaches the largest", Max - 10, 10, Max, false},
        {"a count of 0", 500, 0, 500, false},
        {"an ordinary negative count", 500, -30, 530, false},
    };
    for (PropID id : {PropID::Money, PropID::Hammer, PropID::Energy}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(EnumExtend::Name(id) + ": " + c.name);
            manager.InitLocalDataAll();
            DB::Bag->SetProp(id, c.held);
            // Created after the setup and anew for each case, so it holds the log of this grant
            // alone.
            pk::Log::Capture log;
            EXPECT_TRUE(UserData::GrantItem(id, c.count, "Test"));
            EXPECT_EQ(DB::Bag->GetProp(id), c.after);
            // The stored value is compared too, as the cut count has to reach the store and not
            // just memory.
            EXPECT_EQ(store.GetInt("Bag." + std::string(id == PropID::Money ? "money" : id == PropID::Hammer ? "hammer" : "energy")),
                      c.after);
            // Matters for the negative counts, which Modify would have counted as uses.
            EXPECT_EQ(DB::Bag->GetTotalUseNum(id), 0) << "a grant is not a use";
            EXPECT_EQ(log.Contains("past the end of its type", pk::LogLevel::Warning), c.logged);
        }
    }
}

TEST_F(ItemGrantTest, unlimited_minutes_add_to_a_period_still_running) {
    DB::Bag->UnlimitedEnergy(LocalIn(600));
    UserData::GrantItem(PropID::UnlimitedEnergy, 1, "Test");
    // The 60 new seconds go on top of the 600 still running.
    EXPECT_EQ(DB::Bag->UnlimitedEnergy(), LocalIn(660));
    DB::Bag->UnlimitedEnergy(LocalIn(-600));  // ended ten minutes ago
    UserData::GrantItem(PropID::UnlimitedEnergy, 1, "Test");
    // The end is reckoned from now: the ten minutes since the old period ended are not taken off
    // the new minute.
    EXPECT_EQ(DB::Bag->UnlimitedEnergy(), LocalIn(60));
}

// The energy rules and the skin catalogue, once installed, take their kinds.
TEST_F(ItemGrantTest, installed_rules_take_energy_and_skins) {
    // Stands in for both interfaces and only notes its calls, so a grant that reaches it leaves
    // the records as they were.
    struct Rules : UserData::IEnergyGrant, UserData::ISkinGrant {
        void ModifyEnergy(std::int32_t n, std::string_view place) override { seen.push_back("energy " + std::to_string(n) + " " + std::string(place)); }
        void ModifyUnlimitedEnergy(std::int64_t s, std::string_view place) override {
            seen.push_back("unlimited " + std::to_string(s) + " " + std::string(place));
        }
        void UnLockNewSkin(std::int32_t id, std::string_view place) override { seen.push_back("skin " + std::to_string(id) + " " + std::string(place)); }
        Lines seen;
    } rules;
    UserData::IEnergyGrant::Install(&rules);
    UserData::ISkinGrant::Install(&rules);
    UserData::GrantItem(PropID::Energy, 2, "Chest");
    // GrantItem takes minutes but the rules receive seconds: 90 becomes 5400.
    UserData::GrantItem(PropID::UnlimitedEnergy, 90, "Chest");
    UserData::GrantItem(PropID::Skin, 3, "Chest");
    // The installed pointers refer to a local object, so they are reset before it goes out of
    // scope.
    UserData::IEnergyGrant::Install(nullptr);
    UserData::ISkinGrant::Install(nullptr);
    EXPECT_EQ(rules.seen, (Lines{"energy 2 Chest", "unlimited 5400 Chest", "skin 3 Chest"}));
    // 5 is the starting count, so the 2 granted above went to the rules and not to the bag as
    // well.
    EXPECT_EQ(DB::Bag->Energy(), 5) << "nothing went past the rules";
    EXPECT_TRUE(DB::Skin->UnLockSkins.Value().empty());
}

} // namespace
