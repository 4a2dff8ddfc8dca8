/*
 * Plays special blocks on a real game scene, from the tap or hammer blow to the gold in the bag.
 * The constructor connects the reward manager to the game, enters a level and forces one block
 * onto its board, so the cases need no pacing. Two payment paths are checked: the dialog in normal
 * play, and coins flying to the in-level counter in the level-up stage. In both the bag is paid at
 * once, and the coins only bring the display up to date.
 */
#include "tests/game/gameplay/scene/GameSceneFixture.h"

#include "game/core/config/specialBlockReward_const.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/meta/special/SpecialBlockRewardDialog.h"
#include "game/meta/special/SpecialBlockRewardManager.h"
#include "game/meta/special/SpecialRewardItem.h"
#include "game/ui/frame/UIMgr.h"

namespace {

using Ornix::GamePlay::ArrowNode;

// The level-up stage on demand; the rest as the game has it.
struct StagePlay : SpecialBlockPlay {
    bool levelUp = false;
    bool IsLevelUpStage() const override { return levelUp; }
};

// A special block on a real board of the game scene, taken by a tap or the
// hammer: the seam pays it through the dialog, or in the level-up stage
// straight into the bag with coins flying to the in-level counter.
class SpecialBlockInGameTest : public GameSceneFixture {
protected:
    // The seam and the play are in place before the level is entered, and the block is created
    // afterwards because it needs a board to stand on. The bag is brought to exactly 100 whatever
    // it held before.
    SpecialBlockInGameTest() {
        MarkGuidanceSeen();
        SpecialBlockRewardManager::InstallSeam();
        SpecialBlockRewardManager::I().SetPlay(&play);
        DB::Bag->Modify(PropID::Money, 100 - DB::Bag->GetProp(PropID::Money), "Test");
        EXPECT_FALSE(DB::SpecialBlockData->IsShowGuidence());
        Enter(3);
        SpecialBlockRewardManager::I().CreateAssimilationBlock();
    }
    // The manager and the seam are global, so both are released before the play member is
    // destroyed.
    ~SpecialBlockInGameTest() override {
        SpecialBlockRewardManager::I().SetPlay(nullptr);
        SpecialBlockRewardManager::I().Dispose();
        ISpecialBlockReward::Install(nullptr);
        Frame();
    }
    ArrowNode* Special() const {
        for (auto* node : Board().Nodes())
            if (node->IsSpecial()) return dynamic_cast<ArrowNode*>(node);
        return nullptr;
    }
    // Null when no such dialog is open, so it also serves to show that none appeared.
    SpecialBlockRewardDialog* Dialog() const {
        UIMgr::Entry entry;
        return UIMgr::TryGet<SpecialBlockRewardDialog>(entry) ? dynamic_cast<SpecialBlockRewardDialog*>(entry->UIBase.Get())
                                                              : nullptr;
    }
    SpecialRewardItem& Counter() const {
        return *SceneMgr::GetCurScene()->Find("SpecialRewardItem")->GetComponent<SpecialRewardItem>();
    }
    int Gold() const { return DB::Bag->GetProp(PropID::Money); }

    StagePlay play;
};

TEST_F(SpecialBlockInGameTest, a_tapped_block_opens_the_dialog_with_the_first_rows_gold) {
    ArrowNode* special = Special();
    ASSERT_NE(special, nullptr);
    // Copied before the tap, because the block leaves the board and its node should not be used
    // afterwards.
    const Vector2Int cell = special->Index();
    TapCell(cell);
    Run(0.5);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->RewardCount(), ConfigManager::cfgSpecialBlockReward.front().goldCount);
    EXPECT_EQ(Gold(), 100 + Dialog()->RewardCount());
    EXPECT_EQ(Board().GetNode(cell), nullptr) << "the block left the board";
    EXPECT_EQ(DB::SpecialBlockData->RewardCount(), 1);
    EXPECT_TRUE(DB::SpecialBlockData->IsShowGuidence()) << "the first block's guidance is stored";
}

TEST_F(SpecialBlockInGameTest, a_hammered_block_pays_like_a_tapped_one) {
    ArrowNode* special = Special();
    ASSERT_NE(special, nullptr);
    GM().ChangeHammerMode(true);
    TapCell(special->Index());
    Run(0.5);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Gold(), 100 + ConfigManager::cfgSpecialBlockReward.front().goldCount);
}

TEST_F(SpecialBlockInGameTest, in_the_level_up_stage_coins_fly_to_the_counter_and_no_dialog_opens) {
    play.levelUp = true;
    const int gold = ConfigManager::cfgSpecialBlockReward.front().goldCount;
    ArrowNode* special = Special();
    ASSERT_NE(special, nullptr);
    TapCell(special->Index());
    // Checked right after the tap: the bag already has the gold while the counter still shows the
    // old 100.
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Gold(), 100 + gold);
    ASSERT_TRUE(Counter().root->ActiveSelf());
    EXPECT_EQ(Counter().goldNumber->GetText(), "100");
    // One coin a gold, one every 0.05 s, each adding its gold as it lands.
    Run(0.6);
    // At one coin every 0.05 s no more than about a dozen have set off by now, so the count is
    // somewhere between the start and the full amount.
    EXPECT_GT(Counter().NumCount(), 100);
    EXPECT_LT(Counter().NumCount(), 100 + gold);
    // Long enough for the remaining coins to set off, plus half a second to land; 20 gold would
    // give 1.5 s. The counter then hides itself.
    Run(0.05 * gold + 0.5);
    EXPECT_EQ(Counter().goldNumber->GetText(), std::to_string(100 + gold));
    EXPECT_FALSE(Counter().root->ActiveSelf());
}

} // namespace
