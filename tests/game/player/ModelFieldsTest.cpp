/*
 * Pins down the saved form of the data models: for each field its key, its store, put and merge
 * policy, and its default value. Check creates a model on its own manager and walks its field
 * table next to a hand-written list, in the same order. A field that is added, removed, moved,
 * renamed or given another policy therefore fails here until the list is changed too. The last
 * test creates all models through DB::Init and checks their order and some defaults through the
 * getters.
 */
#include "tests/game/core/data/StoreFixture.h"

#include "game/player/DB.h"

#include <chrono>
#include <initializer_list>
#include <string>
#include <variant>

namespace {

using namespace Tolvane::DataCenter;
using Utility::PrefValue;
using S = DBStoreType;
using P = DBPutType;
using M = DBMergeType;

// One field as it must stay across versions: its key, its policy and its
// default in the store's own form.
struct FieldCase {
    // Model name, a dot and the field name, compared letter by letter. Spellings such as
    // isChellangeGudie belong to the key: with one letter changed, a value saved under the old key
    // would no longer be found.
    const char* key;
    S store;
    P put;
    M merge;
    // What encode gives for a new model. Flags become the ints 0 and 1, maps and lists become JSON
    // text, and some times and counters are text from the start, such as "0".
    PrefValue stored;
};

// These three choose the type held in the variant, not just the value: I(0), F(0) and T("0") are
// three different defaults.
PrefValue I(std::int32_t v) { return v; }
PrefValue F(float v) { return v; }
PrefValue T(const char* v) { return std::string(v); }

// Makes the type visible in the compared text and in failure messages: an int 0 gives 0, a float 0
// gives 0.000000 and the text 0 comes out in quotes. Floats are shown with six decimals, so a
// smaller difference would not be noticed.
std::string Show(const PrefValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                return "\"" + x + "\"";
            else
                return std::to_string(x);
        },
        v);
}

class ModelFieldsTest : public StoreFixture {
protected:
    // Runs before a test body creates its models, which is needed because GiftStalls takes two of
    // its defaults from the clock at creation.
    ModelFieldsTest() {
        // Local time 2024-05-01 12:30:45 for the defaults stamped at creation.
        clock.SetWall(pk::WallClock::time_point(std::chrono::seconds(1714566645)));
    }

    // Must return void, as ASSERT_EQ needs that. A failed ASSERT_EQ leaves only this function, so
    // a test with several Check calls goes on to its next model.
    template <class TModel>
    void Check(std::initializer_list<FieldCase> expected) {
        // A manager for this call alone, so the values encoded below are those of a model nothing
        // has changed yet.
        DataManager manager;
        TModel& model = manager.Create<TModel>();
        const auto table = TModel::FieldTable();
        // Also guards the loop: with a shorter table, the index below would run past its end.
        ASSERT_EQ(table.size(), expected.size()) << TModel::ModelName;
        std::size_t i = 0;
        for (const FieldCase& want : expected) {
            // Matched by position and not by name, so two swapped fields fail on both of their
            // rows.
            const FieldInfo& info = table[i++];
            SCOPED_TRACE(want.key);
            EXPECT_EQ(std::string(TModel::ModelName) + "." + std::string(info.name), want.key);
            EXPECT_EQ(info.valueType.kStore, want.store);
            EXPECT_EQ(info.valueType.kPut, want.put);
            EXPECT_EQ(info.valueType.kMerge, want.merge);
            EXPECT_EQ(Show(info.encode(model)), Show(want.stored));
        }
    }
};

TEST_F(ModelFieldsTest, user) {
    // The four settings at the top stay on the Permanent store with a Local put; adFree is
    // Permanent too, but its put is Remote. curLv and sumStarLevel have no store at all, and still
    // differ in how they merge.
    Check<UserData::User>({
        {"User.languageid", S::Permanent, P::Local, M::Remote, T("")},
        {"User.bMusic", S::Permanent, P::Local, M::Remote, I(1)},
        {"User.bSound", S::Permanent, P::Local, M::Remote, I(1)},
        {"User.bVibrate", S::Permanent, P::Local, M::Remote, I(1)},
        {"User.adFree", S::Permanent, P::Remote, M::Remote, I(0)},
        {"User.gender", S::Save, P::Remote, M::Remote, I(-1)},
        {"User.maxLv", S::Save, P::Remote, M::Remote, I(1)},
        {"User.newLv", S::Save, P::Remote, M::Remote, I(0)},
        {"User.curLv", S::None, P::Local, M::Local, I(0)},
        {"User.payTotalMoney", S::Save, P::Remote, M::Remote, F(0)},
        {"User.firstConsumeLv", S::Save, P::Remote, M::Remote, I(0)},
        {"User.paidUser", S::Save, P::Remote, M::Remote, I(0)},
        {"User.curLevelIsTimeoutFailed", S::Save, P::Remote, M::Remote, I(0)},
        {"User.sumStarLevel", S::None, P::Local, M::Max, I(0)},
        {"User.winStreak", S::Save, P::Remote, M::Max, I(0)},
        {"User.isShowWheelGuidence", S::Save, P::Remote, M::Remote, I(0)},
        {"User.isShowStrangeGuidence", S::Save, P::Remote, M::Remote, I(0)},
        {"User.isShowStepGuidence", S::Save, P::Remote, M::Remote, I(0)},
        {"User.isShowSawGuidence", S::Save, P::Remote, M::Remote, I(0)},
        {"User.isShowObstacleGuidence", S::Save, P::Remote, M::Remote, I(0)},
        {"User.loginTimestamp", S::Save, P::Remote, M::Remote, T("0")},
    });
}

TEST_F(ModelFieldsTest, account) {
    // Every default is empty text. Only token and loginPlatform are Permanent with a Local put,
    // yet their merge policy is Remote like that of the other rows.
    Check<UserData::Account>({
        {"Account.name", S::Save, P::Remote, M::Remote, T("")},
        {"Account.email", S::Save, P::Remote, M::Remote, T("")},
        {"Account.photoUrl", S::Save, P::Remote, M::Remote, T("")},
        {"Account.providerid", S::Save, P::Remote, M::Remote, T("")},
        {"Account.uid", S::Save, P::Remote, M::Remote, T("")},
        {"Account.userid", S::Save, P::Remote, M::Remote, T("")},
        {"Account.deviceid", S::Save, P::Remote, M::Remote, T("")},
        {"Account.token", S::Permanent, P::Local, M::Remote, T("")},
        {"Account.loginPlatform", S::Permanent, P::Local, M::Remote, T("")},
    });
}

TEST_F(ModelFieldsTest, challenge_level_chest_key_chest_special_block) {
    // Defaults are not all zero here: challengeLevelID and lastRewardGroup start at -1 and the
    // chest's idLv at 1. A model that forgets its initial value is caught by these rows.
    Check<UserData::ChallengeLevel>({
        {"ChallengeLevel.challengeLevelID", S::Save, P::Remote, M::Max, I(-1)},
        {"ChallengeLevel.challengeLevelRewardID", S::Save, P::Remote, M::Remote, I(0)},
        {"ChallengeLevel.isChellangeGudie", S::Save, P::Remote, M::Remote, I(0)},
    });
    Check<UserData::Chest>({
        {"Chest.idLv", S::Save, P::Remote, M::Remote, I(1)},
    });
    Check<UserData::KeyChest>({
        {"KeyChest.lastRewardGroup", S::Save, P::Remote, M::Remote, I(-1)},
        {"KeyChest.keyCount", S::Save, P::Remote, M::Max, I(0)},
        {"KeyChest.adGetCount", S::Save, P::Remote, M::Remote, I(0)},
        {"KeyChest.lastGetKeyLevel", S::Save, P::Remote, M::Remote, I(0)},
    });
    Check<UserData::SpecialBlockData>({
        {"SpecialBlockData.rewardCount", S::Save, P::Remote, M::Remote, I(0)},
        {"SpecialBlockData.availableDailyCount", S::Save, P::Remote, M::Remote, I(0)},
        {"SpecialBlockData.isShowGuidence", S::Save, P::Remote, M::Remote, I(0)},
    });
}

TEST_F(ModelFieldsTest, other_and_skin) {
    // The map of watched ads starts as an empty object, which the typed getter in the last test
    // reads as 0 for Hammer.
    Check<UserData::Other>({
        {"Other.reviveRefreshTime", S::Save, P::Remote, M::Remote, T("")},
        {"Other.reviveAdWatchNumber", S::Save, P::Remote, M::Remote, I(0)},
        {"Other.propAdsWatchNumbers", S::Save, P::Remote, M::Remote, T("{}")},
        {"Other.noAdPopNumbers", S::Save, P::Remote, M::Remote, I(0)},
        {"Other.noAdPopTime", S::Save, P::Remote, M::Remote, T("0")},
    });
    // Both lists of skins merge by Max, while the chosen skin and the red tip flag take Remote.
    Check<UserData::Skin>({
        {"Skin.currentSkinID", S::Save, P::Remote, M::Remote, I(-1)},
        {"Skin.unLockSkins", S::Save, P::Remote, M::Max, T("[]")},
        {"Skin.alreadyGetSkins", S::Save, P::Remote, M::Max, T("[]")},
        {"Skin.needShowRedTip", S::Save, P::Remote, M::Remote, I(0)},
    });
}

TEST_F(ModelFieldsTest, track) {
    // All rows are saved and put Remote, and only totalConsume merges by Max. The money amounts
    // are floats, so turning one into an int changes its shown default from 0.000000 to 0 and
    // fails here.
    Check<UserData::Track>({
        {"Track.openAppCount", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.lastLoginDay", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.playDays", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.loginTime", S::Save, P::Remote, M::Remote, T("")},
        {"Track.buyNum", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.buyInterval", S::Save, P::Remote, M::Remote, T("")},
        {"Track.afAdRewardAD", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.afInsertionADs", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.adsRevenue", S::Save, P::Remote, M::Remote, F(0)},
        {"Track.adsRevenueMax", S::Save, P::Remote, M::Remote, F(0)},
        {"Track.lifetimeRevenue", S::Save, P::Remote, M::Remote, F(0)},
        {"Track.firebaseTotalAdsRevenue", S::Save, P::Remote, M::Remote, F(0)},
        {"Track.totalInterstitialSucNum", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.totalRewardVideoSucNum", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.thatDayResurgenceCount", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.totalResurgenceCount", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.mossBrick_GameNum", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.totalGetGoldNum", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.totalUseGoldNum", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.totalGetStarNum", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.adsNumBanner", S::Save, P::Remote, M::Remote, I(0)},
        {"Track.totalConsume", S::Save, P::Remote, M::Max, F(0)},
    });
}

TEST_F(ModelFieldsTest, gift_stalls) {
    // Both time defaults come from the fixed clock: refreshTime keeps the full time, 12:30:45,
    // while lastLoseFocusTime is cut to midnight of the same day. recordStoreIndexData is the only
    // row that is put and merged Remote; the others stay Local, and the last two are Permanent.
    Check<UserData::GiftStalls>({
        {"GiftStalls.stalls", S::Save, P::Local, M::Local, I(0)},
        {"GiftStalls.refreshTime", S::Save, P::Local, M::Local, T("20240501123045")},
        {"GiftStalls.buyCount", S::Save, P::Local, M::Local, I(0)},
        {"GiftStalls.showGiftButtonData", S::Save, P::Local, M::Local, T("{}")},
        {"GiftStalls.showGiftButtonTypeData", S::Save, P::Local, M::Local, T("{}")},
        {"GiftStalls.recordStoreIndexData", S::Save, P::Remote, M::Remote, T("[]")},
        {"GiftStalls.recordGiftData", S::Save, P::Local, M::Local, T("{}")},
        {"GiftStalls.giftTypeIndexData", S::Save, P::Local, M::Local, T("{}")},
        {"GiftStalls.giftUnlockData", S::Save, P::Local, M::Local, T("{}")},
        {"GiftStalls.giftBuyData", S::Save, P::Local, M::Local, T("{}")},
        {"GiftStalls.offlineDays", S::Permanent, P::Local, M::Local, I(0)},
        {"GiftStalls.lastLoseFocusTime", S::Permanent, P::Local, M::Local, T("20240501000000")},
    });
}

TEST_F(ModelFieldsTest, bag) {
    // The starting 5 energy and 3 of each prop are the numbers the bag and grant tests count from.
    // useNum has no store because it covers a single run, while useTotalNum is saved. Of the ids
    // with a slot, adFree alone merges by Remote instead of Max.
    Check<UserData::Bag>({
        {"Bag.money", S::Save, P::Remote, M::Max, I(0)},
        {"Bag.energy", S::Save, P::Remote, M::Max, I(5)},
        {"Bag.hammer", S::Save, P::Remote, M::Max, I(3)},
        {"Bag.refresh", S::Save, P::Remote, M::Max, I(3)},
        {"Bag.back", S::Save, P::Remote, M::Max, I(3)},
        {"Bag.addTime", S::Save, P::Remote, M::Max, I(3)},
        {"Bag.unlimitedEnergy", S::Save, P::Remote, M::Remote, T("")},
        {"Bag.energyAutoRecoveryUpLimit", S::Save, P::Remote, M::Max, I(0)},
        {"Bag.energyAutoRecoveryTime", S::Save, P::Remote, M::Remote, T("")},
        {"Bag.useNum", S::None, P::Local, M::Local, T("{}")},
        {"Bag.useTotalNum", S::Save, P::Remote, M::Remote, T("{}")},
        {"Bag.star", S::Save, P::Remote, M::Max, I(0)},
        {"Bag.userLevel", S::Save, P::Remote, M::Remote, I(1)},
        {"Bag.userLevelConfigId", S::Save, P::Remote, M::Remote, I(0)},
        {"Bag.userLevelScore", S::Save, P::Remote, M::Remote, I(0)},
        {"Bag.adFree", S::Save, P::Remote, M::Remote, I(0)},
    });
}

TEST_F(ModelFieldsTest, db_creates_the_eleven_stores_in_order_with_first_launch_defaults) {
    DataManager manager;
    DB::Init(manager);
    // Alphabetical, and compared by index, so a new model has to be put in its place here as well.
    const char* order[] = {"Account", "Bag",   "ChallengeLevel",   "Chest", "GiftStalls", "KeyChest",
                           "Other",   "Skin",  "SpecialBlockData", "Track", "User"};
    // Stops the test on a wrong count, since the loop below asks for a store at each of these
    // positions.
    ASSERT_EQ(manager.Count(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(manager.Store(i).DBName(), order[i]);

    // The defaults that are easy to lose, because they differ from zero or false, read through the
    // typed getters this time instead of the encoded form.
    EXPECT_EQ(DB::User->MaxLv(), 1);
    EXPECT_EQ(DB::Skin->CurrentSkinID(), -1);
    EXPECT_EQ(DB::ChallengeLevel->ChallengeLevelID(), -1);
    EXPECT_EQ(DB::KeyChest->LastRewardGroup(), -1);
    EXPECT_EQ(DB::Chest->IdLv(), 1);
    EXPECT_EQ(DB::User->Gender(), -1);
    EXPECT_TRUE(DB::User->BMusic());
    EXPECT_TRUE(DB::User->BSound());
    EXPECT_TRUE(DB::User->BVibrate());
    // No entry exists for Hammer yet; a missing one reads as 0.
    EXPECT_EQ(DB::Other->GetPropAdsWatchNumber(PropID::Hammer), 0);
    // Stands after the getters on purpose of order: a false result means nothing waits to be
    // written, neither from creating the models nor from reading them.
    EXPECT_FALSE(LocalStoreOperator::FlushPending()) << "creating the models writes nothing";
}

} // namespace
