// The level-progress chest: its milestones from the table and past it, the
// bar's count, and the payment through the reward dialog (free or doubled by
// video) or the skin-won dialog.
#include "tests/game/gameplay/dialogs/victory/scene/RoadFixture.h"

#include "game/meta/rewards/RewardUnifyDialog.h"

#include <string>

namespace {

class LevelChestTest : public RoadFixture {
protected:
    // The table's goals are counted from level 0: chest 1 ends at 5 and chest 2 at 12, so chest 2
    // spans 7 levels. Past the table, chest n starts at 12 + 10 * (n - 3). The numbers expected
    // below follow from this.
    LevelChestTest() {
        // Row 0 repeats past the table: 10 levels a chest, 150 to 300 gold and a hammer.
        ConfigManager::cfgLevelChest = {{0, 10, "150,300|10,1", false}, {1, 5, "0,100", false}, {2, 12, "0,200|11,1", false}};
        doubled = EventMgr::OnG(LevelChestView::DoubleRewardKey, [this] { ++doubledCount; });
    }
    // The handler captures this fixture, so it has to be removed while doubledCount still exists.
    ~LevelChestTest() override { EventMgr::OffG(LevelChestView::DoubleRewardKey, doubled); }

    // A call adds a new view under the top root and lets a tenth of a second pass before the test
    // touches it.
    LevelChestView& Chest() {
        LevelChestView& view = ChestTemplates::BuildLevelChest(*UIMgr::TopRoot.Get());
        Step(0.1);
        return view;
    }
    // Null means that no reward dialog is open, so the tests use it to check closing as well as
    // opening.
    RewardUnifyDialog* RewardDialog() const {
        UIMgr::Entry entry;
        return UIMgr::TryGet<RewardUnifyDialog>(entry) ? dynamic_cast<RewardUnifyDialog*>(entry->UIBase.Get()) : nullptr;
    }
    nlohmann::json LastBoxReward() const { return LastEvent("LevelBox_Reward"); }
    EventMgr::Token doubled = 0;
    int doubledCount = 0;
};

TEST_F(LevelChestTest, milestones_come_from_the_table_then_row_0_repeats_and_lost_progress_walks_back) {
    LevelChestView& chest = Chest();
    struct Case {
        const char* name;
        int idLv, maxLv;
        int max, cur, idLvAfter;
    } cases[] = {
        {"the first chest, full", 1, 5, 5, 5, 1},
        {"the second chest, empty", 2, 5, 7, 0, 2},
        {"the second chest, part way", 2, 9, 7, 4, 2},
        {"the first chest past the table", 3, 12, 10, 0, 3},
        {"the second chest past the table", 4, 25, 10, 3, 4},
        {"a goal beyond the progress walks back one chest", 2, 3, 5, 3, 1},
        {"two chests past the table walk back to the first", 5, 14, 10, 2, 3},
        {"never below the first chest", 1, 0, 5, 0, 1},
        {"a damaged 0 is the first chest, not the repeat row", 0, 5, 5, 5, 1},
        {"a damaged -1 is the first chest", -1, 3, 5, 3, 1},
    };
    // Two rows traced: chest 4 starts at 22, so level 25 shows 3 of 10. Chest 5 would start at 32,
    // beyond level 14, so the number goes back to chest 3, which starts at 12 and shows 2.
    for (const Case& c : cases) {
        DB::Chest->IdLv(c.idLv);
        DB::User->MaxLv(c.maxLv);
        chest.SetChestData();
        EXPECT_EQ(chest.Max(), c.max) << c.name;
        EXPECT_EQ(chest.Cur(), c.cur) << c.name;
        // SetChestData writes the corrected number back to the record, so a damaged or too high
        // chest is repaired and not only displayed differently.
        EXPECT_EQ(DB::Chest->IdLv(), c.idLvAfter) << c.name;
    }
    // Past the table the gold is drawn anew, always within row 0's range, the hammer kept.
    DB::Chest->IdLv(3);
    DB::User->MaxLv(15);
    // Collects the distinct reward texts of the 30 draws; a single text at the end would mean that
    // the gold is fixed and not drawn.
    std::set<std::string> texts;
    for (int i = 0; i < 30; ++i) {
        chest.SetChestData();
        const auto items = StringExtend::ToInt(chest.Rewards());
        // Stops here on a wrong count, because the lines below index both items.
        ASSERT_EQ(items.size(), 2u) << chest.Rewards();
        EXPECT_EQ(items[0][0], 0);
        EXPECT_GE(items[0][1], 150);
        EXPECT_LE(items[0][1], 300);
        EXPECT_EQ(items[1], (std::vector<int>{10, 1}));
        texts.insert(chest.Rewards());
    }
    EXPECT_GT(texts.size(), 1u);
}

TEST_F(LevelChestTest, a_full_bar_pays_at_once_and_the_next_chest_starts_empty) {
    DB::User->MaxLv(5);
    LevelChestView& chest = Chest();
    chest.Initialized(false);
    // Level 5 already fills the first chest, yet the bar opens one level short, 4 / 5 = 0.8.
    // ShowChestAnimation then brings the last step.
    EXPECT_NE(chest._ttNum->GetText().find(">4</color>"), std::string::npos) << chest._ttNum->GetText();
    EXPECT_NE(chest._ttNum->GetText().find("/5<"), std::string::npos);
    EXPECT_FLOAT_EQ(chest._imgProgress->FillAmount(), 0.8f);
    const int gold = DB::Bag->Money();
    chest.ShowChestAnimation();
    Step(0.5);
    EXPECT_FLOAT_EQ(chest._imgProgress->FillAmount(), 1.0f);
    RewardUnifyDialog* dialog = RewardDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DB::Bag->Money(), gold + 100) << "paid as the dialog opens";
    // The chest number moves on with the payment, before a button is pressed, so the claim does
    // not wait for the player's answer.
    EXPECT_EQ(DB::Chest->IdLv(), 2);
    Step(2);
    Press(*dialog->btnSmallReceive);
    Step(1.5);
    EXPECT_EQ(RewardDialog(), nullptr);
    // The whole object is compared, so a missing or additional parameter fails as well.
    EXPECT_EQ(LastBoxReward(), nlohmann::json::parse(
                                   R"({"GameType":"Normal","RewardType":"Free","BoxLevel":5,"TaskItem":"0,100","Level_ID":5,"IsNew":false})"));
    EXPECT_EQ(doubledCount, 0);
    // The view has moved to chest 2 by itself: 12 - 5 = 7 levels to go, 5 - 5 = 0 of them done.
    EXPECT_EQ(chest.Max(), 7);
    EXPECT_EQ(chest.Cur(), 0);
    EXPECT_NE(chest._ttNum->GetText().find(">0</color>"), std::string::npos);
    // The free button only closes the dialog; the 100 paid at its opening stays the whole payment.
    EXPECT_EQ(DB::Bag->Money(), gold + 100);
}

TEST_F(LevelChestTest, a_video_doubles_the_chest_and_tells_the_victory_screen) {
    DB::User->MaxLv(5);
    LevelChestView& chest = Chest();
    chest.Initialized(false);
    const int gold = DB::Bag->Money();
    chest.ShowChestAnimation();
    Step(2.5);
    RewardUnifyDialog* dialog = RewardDialog();
    ASSERT_NE(dialog, nullptr);
    Press(*dialog->btnAds);
    Step(4);
    EXPECT_EQ(RewardDialog(), nullptr);
    // 100 came as the dialog opened and the video adds the same amount once more.
    EXPECT_EQ(DB::Bag->Money(), gold + 200);
    EXPECT_EQ(LastBoxReward()["RewardType"], "Ads");
    EXPECT_EQ(doubledCount, 1);
}

TEST_F(LevelChestTest, a_skin_milestone_opens_the_skin_dialog_or_pays_the_replacement_of_an_owned_skin) {
    // 0 means that no locked skin was found; otherwise the loop leaves the last locked one here.
    int fresh = 0;
    for (const auto& info : SkinManager::I().SkinInfos())
        if (!SkinManager::I().IsUnlocked(info.ID)) fresh = info.ID;
    ASSERT_NE(fresh, 0);
    // In item 20 the second number is a skin's id, not an amount. The gold beside it is there to
    // show that it stays unpaid.
    ConfigManager::cfgLevelChest[1].Rewards = "20," + std::to_string(fresh) + "|0,100";
    DB::User->MaxLv(5);
    const int gold = DB::Bag->Money();
    LevelChestView& chest = Chest();
    chest.Initialized(false);
    chest.ShowChestAnimation();
    Step(0.5);
    UIMgr::Entry entry;
    ASSERT_TRUE(UIMgr::TryGet<RewardSkinDialog>(entry));
    EXPECT_TRUE(SkinManager::I().IsUnlocked(fresh));
    EXPECT_EQ(DB::Bag->Money(), gold) << "the other items of a skin milestone are not paid";
    EXPECT_EQ(RewardDialog(), nullptr);

    // An owned skin: its replacement through the reward dialog.
    const int owned = SkinManager::I().CurrentSkinID();
    // Only the money in the skin's replacement is summed, since the bag's money is what the test
    // compares.
    int replacement = 0;
    for (const auto& [id, count] : SkinManager::I().GetRewardsInfoByID(owned))
        if (id == static_cast<int>(PropID::Money)) replacement += count;
    ConfigManager::cfgLevelChest[2].Rewards = "20," + std::to_string(owned);
    // Level 12 fills chest 2, 7 of 7. The chest number is set outright so that this half does not
    // depend on what the first claim left.
    DB::User->MaxLv(12);
    DB::Chest->IdLv(2);
    LevelChestView& second = Chest();
    second.Initialized(false);
    const int before = DB::Bag->Money();
    second.ShowChestAnimation();
    Step(0.5);
    EXPECT_NE(RewardDialog(), nullptr);
    EXPECT_EQ(DB::Bag->Money(), before + replacement);
}

} // namespace
