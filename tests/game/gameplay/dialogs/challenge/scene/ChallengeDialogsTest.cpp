/*
 * Drives the two challenge dialogs through real taps on a running frame and checks what they leave
 * in the player's challenge record. The description marks itself as seen when it opens; the
 * confirm box either gives the challenge up and runs the caller's action, or closes and changes
 * nothing. Both read the state the fixture prepares, so records, config tables and player level
 * must be in place before a dialog opens. The last test needs no scene and checks only the count
 * texts.
 */
#include "tests/game/ui/frame/scene/FrameFixture.h"
#include "tests/game/ForgetRecords.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/challenge_const.h"
#include "game/core/data/DataManager.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelDescription.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelMakeSureBox.h"
#include "game/meta/rewards/Global.h"
#include "game/player/DB.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The frame with fresh player records on a pending challenge at level 15
// (reward row 1), the next one at 25, and the challenge templates registered.
class ChallengeDialogsTest : public FrameFixture {
protected:
    ChallengeDialogsTest() {
        ChallengeLevelDescription::RegisterTemplate(engine.Templates());
        ChallengeLevelMakeSureBox::RegisterTemplate(engine.Templates());
        DB::Init(manager);
        ConfigManager::cfgChallengeLevelRewards = {{1, "2,10|0,50|10,1"}, {2, "0,200"}};
        // Each row holds id, level, pool and reward row, so level 15 pays reward row 1 and level
        // 25 pays row 2.
        ConfigManager::cfgChallengeLevel = {{150, 15, 90, 1}, {250, 25, 91, 2}};
        DB::User->MaxLv(15);
        // InitData() comes after the tables and the level are set, since the pending challenge is
        // worked out from them.
        ChallengeLevelManager::I().InitData();
        // The probe lies under the spot the description test taps, so an empty trail there shows
        // that the tap did not get through.
        Probe(*roots.mainRoot, "below", {0, -560});
    }
    ~ChallengeDialogsTest() override {
        ChallengeLevelManager::Dispose();
        ConfigManager::Clear();
        ForgetRecords();
    }

    UserData::ChallengeLevel& Record() { return *DB::ChallengeLevel; }

    // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 200) and
    // (300, 260) give (200, 230). The cast only serves Of(), which takes a non-const object;
    // nothing is changed.
    static pk::Vector2 ScreenOf(const pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(const_cast<pk::SceneObject&>(o)).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // The path must exist below the dialog, because the result of Find() is dereferenced
    // unchecked.
    void TapOn(const char* path, const pk::SceneObject& dialog) { Tap(ScreenOf(*dialog.Find(path))); }

    // The box keeps its four cells whatever the reward count and deactivates the spare ones, so
    // only active cells count as shown.
    static Lines ShownCells(const ChallengeLevelMakeSureBox& box) {
        Lines shown;
        for (const auto& cell : box.propItems)
            if (cell->Owner().ActiveSelf()) shown.push_back(cell->numberTex->GetText());
        return shown;
    }

    Tolvane::DataCenter::DataManager manager;
};

TEST_F(ChallengeDialogsTest, description_counts_as_seen_on_opening_and_closes_from_its_button) {
    ASSERT_FALSE(Record().IsChellangeGudie());
    ChallengeLevelDescription* dialog = ChallengeLevelDescription::Open();
    ASSERT_NE(dialog, nullptr);
    // The Ref turns false once the dialog is destroyed. After the closing run only ref may be
    // tested, as the raw pointer then dangles.
    const pk::Ref<ChallengeLevelDescription> ref(dialog);
    EXPECT_TRUE(Record().IsChellangeGudie()) << "seen as soon as it wakes";
    EXPECT_EQ(dialog->Owner().Parent(), UIMgr::TopRoot.Get());
    EXPECT_EQ(UIMgr::Count(), 1);
    Run(0.5);

    Tap(At(0, -560));
    TapOn("Panel/Content", dialog->Owner());
    EXPECT_TRUE(trail.lines.empty()) << "the mask keeps taps from the scene below";
    EXPECT_FALSE(dialog->IsClosing()) << "only its button closes it";

    TapOn("Panel/CloseBtn", dialog->Owner());
    Run(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(UIMgr::Count(), 0);
    EXPECT_TRUE(Record().IsChellangeGudie());
}

TEST_F(ChallengeDialogsTest, box_fills_one_cell_per_reward_and_hides_the_rest) {
    struct Case {
        const char* name;
        const char* rewards;
        Lines shown;
    };
    // Rewards are "item,count" pairs separated by bars. Item 31 counts minutes, so 90 reads 1h30m;
    // in the last case the fifth pair finds no cell and is dropped.
    const Case cases[] = {
        {"fewer rewards than cells", "2,10|0,50|10,1", {"x10", "x50", "x1"}},
        {"unlimited energy in minutes", "31,90|11,2", {"1h30m", "x2"}},
        {"more rewards than cells", "2,1|0,2|10,3|11,4|0,5", {"x1", "x2", "x3", "x4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 is reward row 1, the one the pending challenge at level 15 names. The new text
        // shows up without another InitData().
        ConfigManager::cfgChallengeLevelRewards[0].Rewards = c.rewards;
        ChallengeLevelMakeSureBox* box = ChallengeLevelMakeSureBox::Open(nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->propItems.size(), 4u);
        EXPECT_EQ(ShownCells(*box), c.shown);
        // Each box is disposed and a frame run before the next case opens its own, so cells of two
        // cases never mix.
        box->Dispose();
        Frame();
    }
}

// Confirming gives the challenge up before the caller's action runs (home or
// the next level must already see the next challenge), then closes.
TEST_F(ChallengeDialogsTest, continue_gives_up_runs_the_action_once_and_closes) {
    // The action notes the challenge level it sees when it runs: 25 means the record had already
    // moved on, 15 would mean the action came first.
    std::vector<int> seen;
    ChallengeLevelMakeSureBox* box =
        ChallengeLevelMakeSureBox::Open([&] { seen.push_back(Record().ChallengeLevelID()); });
    ASSERT_NE(box, nullptr);
    const pk::Ref<ChallengeLevelMakeSureBox> ref(box);
    EXPECT_EQ(box->Owner().Parent(), UIMgr::TopRoot.Get());
    Run(0.5);

    const pk::Vector2 at = ScreenOf(*box->Owner().Find("Panel/ContinueBtn"));
    // The first tap is posted as raw events with no frame run here before the second, so the
    // repeat arrives while the box is still there.
    events.Post({pk::PointerPhase::Down, pk::kMousePointer, at});
    events.Post({pk::PointerPhase::Up, pk::kMousePointer, at});
    Tap(at);  // a second tap while it closes
    box->continueBtn->ClickSelf();  // and a click that does not pass the closed input
    EXPECT_EQ(seen, std::vector<int>{25});
    EXPECT_EQ(Record().ChallengeLevelRewardID(), 2);
    // The record now waits for level 25 while the player is still at 15, so no challenge is
    // pending.
    EXPECT_FALSE(ChallengeLevelManager::I().IsChallengeLevel());
    Run(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(UIMgr::Count(), 0);
    // Counted again once the box is gone, in case closing itself ran the action a second time.
    EXPECT_EQ(seen.size(), 1u);
}

// Closing must leave the record at level 15 and still pending, so the same challenge can be
// offered again.
TEST_F(ChallengeDialogsTest, close_button_keeps_the_challenge_and_skips_the_action) {
    int ran = 0;
    ChallengeLevelMakeSureBox* box = ChallengeLevelMakeSureBox::Open([&] { ++ran; });
    const pk::Ref<ChallengeLevelMakeSureBox> ref(box);
    Run(0.5);
    TapOn("Panel/PropItems/PropItem0", box->Owner());
    EXPECT_FALSE(box->IsClosing()) << "a reward cell is no button";

    TapOn("Panel/CloseBtn", box->Owner());
    Run(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Record().ChallengeLevelID(), 15);
    EXPECT_TRUE(ChallengeLevelManager::I().IsChallengeLevel());
}

// The confirm box's reward cells write their counts this way.
TEST(RewardCellCountTest, count_text_per_item) {
    struct Case {
        PropID id;
        int count;
        const char* text;
    };
    // Minutes split into days, hours and minutes, and zero parts are left out: 1500 = 1440 + 60
    // gives 1d1h, and 1440 alone gives 1d. A count of zero gives an empty text for both kinds of
    // item.
    const Case cases[] = {
        {PropID::Money, 0, ""},           {PropID::Hammer, 5, "x5"},
        {PropID::UnlimitedEnergy, 0, ""}, {PropID::UnlimitedEnergy, 1500, "1d1h"},
        {PropID::UnlimitedEnergy, 90, "1h30m"}, {PropID::UnlimitedEnergy, 1440, "1d"},
        {PropID::UnlimitedEnergy, 45, "45m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Global::GetPropCountInfo(c.id, c.count), c.text)
            << static_cast<int>(c.id) << " x " << c.count;
}

} // namespace
