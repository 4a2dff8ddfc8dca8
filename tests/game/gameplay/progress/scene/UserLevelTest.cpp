/*
 * Plays small boards against the player-level bar, its level-up dialog and the manager between
 * them, with simulated ads. A typical test sets the stored score just short of the need and taps
 * an arrow; the removal's points level the player up, the dialog opens with its rewards already
 * granted, and the board's end check stays held through IsWaitingCheckStatus. The dialog's answer,
 * an ad's answer or ContinueHeldCheck releases it, and the win or loss then lands in the trail.
 * Config tables, bag and manager are shared statics, so the fixture sets its own values before
 * each test.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/userLevel_const.h"
#include "game/core/data/DataManager.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/progress/UserLevelInfo.h"
#include "game/gameplay/progress/UserLevelMgr.h"
#include "game/gameplay/progress/UserLevelUpDialog.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/player/DB.h"
#include "platform/storage/Resources.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Ornix::GamePlay;
using GameScene_Main::GameStatus;
using Trailed = std::vector<std::string>;

// Player levels 1 and 2 need 100 and 150 points; beyond them two repeating
// rows of 300. Ten points a piece, 100 gold for the video, a 30 s stage.
// The board's win and loss land in the trail; videos and interstitials come
// from the simulated mediation (ready; a video pays after 2 s).
class UserLevelTest : public ServicesFixture {
protected:
    UserLevelTest() {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);  // the dialog's texts
        UserLevelUpDialog::RegisterTemplate(engine.Templates());
        // Each row holds an id, the player level, the rewards and the points needed; level -1
        // marks a repeating row. Rewards are "item,count" pairs split by a bar, so "0,60|10,1" is
        // 60 gold and one hammer.
        ConfigManager::cfgUserLevel = {{1, 1, "0,50", 100}, {2, 2, "0,60|10,1", 150}, {3, -1, "0,80", 300},
                                       {4, -1, "0,90", 300}};
        userLevel_const::FunctionStage = 1;
        userLevel_const::NormalScore = 10;
        userLevel_const::OtherGoldNumber = 100;
        userLevel_const::LevelUpInterstitialCD = 30;
        // The lambda looks the board up at each call, so it finds boards built later or replaced
        // within one test.
        UserLevelMgr::I().SetLevelSource([this] { return level.get(); });
        // A loss comes as an event and a win through OnLevelPass; both write to the same trail, so
        // one Take shows which of them happened.
        failures.Subscribe<GameFailedEvent>([this](const GameFailedEvent&) { trail.Add("failed"); });
    }
    ~UserLevelTest() override {
        // The manager's level source captures this fixture, so the manager goes before the board
        // and the fixture do.
        UserLevelMgr::Dispose();
        failures.Dispose();
        level.reset();
        ConfigManager::Clear();
    }
    void StartAds() {
        StartJava();
        AdManager::I().Initialize();
    }

    // Arrows that fly out, one per column, plus one blocked arrow under a
    // wall when blocked is set.
    void BuildBoard(int arrows, int steps = -1) {
        std::vector<std::unique_ptr<NodeBase>> nodes;
        for (int x = 0; x < arrows; ++x) nodes.push_back(std::make_unique<ArrowNode>(Vector2Int{x, 0}, Direction::Up, ""));
        level = std::make_unique<Level>(&host);
        level->Init(1, steps);
        level->Setup(std::move(nodes));
        level->OnLevelPass = [this] { trail.Add("pass"); };
    }
    void TapArrow(int x) {
        // The step is spent by hand, and before the click, so that a check made inside OnNodeClick
        // already sees the reduced count.
        level->ReduceStep();
        level->OnNodeClick({x, 0});
    }
    UserLevelUpDialog* OpenDialog() const {
        UIMgr::Entry entry;
        // Gives null when no dialog is open, which is how a test asserts that no level-up
        // happened.
        return UIMgr::TryGet<UserLevelUpDialog>(entry) ? dynamic_cast<UserLevelUpDialog*>(entry->UIBase.Get()) : nullptr;
    }
    static pk::Vector2 ScreenOf(pk::SceneObject& o) {
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre: (10, 20) and
        // (30, 60) give (20, 40).
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void TapOn(UserLevelUpDialog& dialog, const char* path) { Tap(ScreenOf(*dialog.Owner().Find(path))); }
    UserLevelInfo& Bar() {
        UserLevelInfo& bar = UserLevelInfo::Build(*roots.mainRoot);
        Frame();
        return bar;
    }
    UserData::Bag& Bag() { return *DB::Bag; }

    // Reports Playing throughout, so no test depends on a game state. It is declared before level
    // and therefore outlives the board that was given its address.
    struct Host : LevelHost {
        GameStatus Status() const override { return GameStatus::Playing; }
    } host;
    Tolvane::EventSystem::EventSubscriber failures;
    std::unique_ptr<Level> level;
};

TEST_F(UserLevelTest, a_removed_piece_scores_and_levels_up_keeping_the_excess) {
    UserLevelInfo& bar = Bar();
    // 95 + 10 = 105 passes level 1's need of 100; the excess of 5 carries over to level 2, whose
    // need is 150.
    Bag().UserLevelScore(95);
    // The score was written straight to the bag after the bar was built, so the bar has to be told
    // to read it again.
    bar.Refresh();
    EXPECT_FLOAT_EQ(bar.Fill(), 0.95f);
    BuildBoard(3);
    const int gold = Bag().Money();

    TapArrow(0);
    EXPECT_EQ(Bag().UserLevel(), 2);
    EXPECT_EQ(Bag().UserLevelScore(), 5);
    UserLevelUpDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Owner().Parent(), UIMgr::TopRoot.Get());
    EXPECT_EQ(Bag().Money(), gold + 50) << "the rewards are granted as the dialog opens";
    EXPECT_EQ(dialog->_textDesc->GetText(), "You reached player level 2!");
    EXPECT_EQ(dialog->_goldText->GetText(), "50");
    EXPECT_EQ(dialog->_textNormal->GetText(), "50");
    // The video button shows the reward plus OtherGoldNumber, 50 + 100. The 50 is already paid by
    // now, so a watched video adds only the other 100.
    EXPECT_EQ(dialog->_textAd->GetText(), "150");
    EXPECT_EQ(bar._textLevelStart->GetText(), "2");
    EXPECT_EQ(bar._textLevelEnd->GetText(), "3");
    EXPECT_NEAR(bar.Fill(), 5.0f / 150, 1e-6) << "the bar shows the next level's row";
    EXPECT_TRUE(level->IsWaitingCheckStatus) << "no end of level under the dialog";
}

TEST_F(UserLevelTest, a_piece_below_the_need_only_fills_the_bar) {
    UserLevelInfo& bar = Bar();
    BuildBoard(3);
    TapArrow(0);
    // The bag has the points at once, while the bar still moves towards 10 / 100; hence the two
    // readings of the fill below.
    EXPECT_EQ(Bag().UserLevelScore(), 10);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_FALSE(level->IsWaitingCheckStatus);
    EXPECT_LT(bar.Fill(), 0.1f);
    Run(0.2);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.1f) << "filled in 0.1 s";
}

// The level is won inside the removal of its last piece, after the dialog
// lets go of the check; the normal button grants nothing more.
TEST_F(UserLevelTest, a_level_up_on_the_last_piece_passes_only_when_the_dialog_closes) {
    Bar();
    // Reaching the need exactly is enough: 90 + 10 = 100 levels up with no excess.
    Bag().UserLevelScore(90);
    BuildBoard(1);
    const int gold = Bag().Money();
    TapArrow(0);
    EXPECT_TRUE(trail.lines.empty()) << "held";
    UserLevelUpDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog is destroyed during this test, so a tracking reference is kept to ask later
    // whether it still exists; the raw pointer could not tell.
    const pk::Ref<UserLevelUpDialog> ref(dialog);
    Run(0.5);
    TapOn(*dialog, "Panel/NormalBtn");
    EXPECT_EQ(trail.Take(), Trailed{"pass"});
    EXPECT_FALSE(level->IsWaitingCheckStatus);
    EXPECT_EQ(Bag().Money(), gold + 50);
    Run(0.5);
    EXPECT_FALSE(ref) << "closed";
    EXPECT_TRUE(UserLevelMgr::I().IsLevelUpStage()) << "the stage opens when the dialog is gone";
    Run(29);  // the dialog went within the last 0.5 s
    // The stage began 0 to 0.5 s before the 29 s run, so it is now 29 to 29.5 s old and still
    // open. One more second makes it 30 to 30.5 s, past the 30 s limit.
    EXPECT_TRUE(UserLevelMgr::I().IsLevelUpStage());
    Run(1);
    EXPECT_FALSE(UserLevelMgr::I().IsLevelUpStage());
}

// The tap that levelled up skipped its failure test; the release makes it.
TEST_F(UserLevelTest, releasing_the_check_runs_the_whole_check_even_without_the_dialog) {
    Bar();
    Bag().UserLevelScore(90);
    // Two arrows and one step: the tap brings the steps to 0 with an arrow still on the board,
    // which is a loss as soon as the check may run.
    BuildBoard(2, 1);
    TapArrow(0);  // the last step, one arrow left
    EXPECT_TRUE(trail.lines.empty());
    UserLevelUpDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Dispose();  // gone before any answer, as on a scene switch
    Frame();
    // Disposing of the dialog does not release the check by itself; the board stays held until the
    // manager is asked to continue.
    EXPECT_TRUE(level->IsWaitingCheckStatus);
    UserLevelMgr::I().ContinueHeldCheck();
    EXPECT_EQ(trail.Take(), Trailed{"failed"}) << "out of steps with an arrow left";
    EXPECT_FALSE(level->IsWaitingCheckStatus);
    UserLevelMgr::I().ContinueHeldCheck();
    EXPECT_TRUE(trail.lines.empty()) << "one release per level-up";
}

TEST_F(UserLevelTest, a_video_that_fails_leaves_the_dialog_open_and_the_check_held) {
    struct Case {
        const char* name;
        bool ready;
        const char* close;
    };
    UserLevelInfo& bar = Bar();
    for (const Case c : {Case{"not ready", false, "succ"}, Case{"closed early", true, "fail"}}) {
        SCOPED_TRACE(c.name);
        settings.rewarded.ready = c.ready;
        settings.rewarded.close = c.close;
        StartAds();
        // The pass before left the player at level 2, where 90 + 10 would fall short of 150, so
        // each pass goes back to level 1.
        Bag().UserLevel(1);
        Bag().UserLevelScore(90);
        bar.Refresh();
        BuildBoard(1);
        TapArrow(0);
        UserLevelUpDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        // Read after the dialog has opened, so the 50 gold of the level-up is already in it and
        // any change from here on would come from the video.
        const int gold = Bag().Money();
        Run(0.5);
        TapOn(*dialog, "Panel/AdBtn");
        // Longer than the 2 s a full video takes, so a payment or a release that came late would
        // show here too.
        Run(3);
        EXPECT_FALSE(dialog->IsClosing());
        EXPECT_TRUE(level->IsWaitingCheckStatus);
        EXPECT_EQ(Bag().Money(), gold);
        EXPECT_TRUE(trail.lines.empty());

        // Pressed directly instead of by a screen tap, because a tip lying over the button could
        // take the tap.
        dialog->_closeButton->ClickSelf();  // under the "no video" tip, when there is one
        Run(1.2);
        EXPECT_EQ(trail.Take(), Trailed{"pass"}) << "the interstitial's answer releases the check";
        Run(3);
        // The services are started anew in each pass with that case's settings, so the ones of
        // this pass have to go first.
        ResetServices();
    }
}

TEST_F(UserLevelTest, a_watched_video_pays_the_extra_gold_closes_and_releases) {
    StartAds();
    Bar();
    Bag().UserLevelScore(90);
    BuildBoard(1);
    TapArrow(0);
    UserLevelUpDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const pk::Ref<UserLevelUpDialog> ref(dialog);
    const int gold = Bag().Money();
    Run(0.5);
    TapOn(*dialog, "Panel/AdBtn");
    // This press must count for nothing: the video's answer is still due, and accepting a second
    // answer would release the check early.
    dialog->_normalButton->ClickSelf();  // while the video plays
    // At 1.8 s the 2 s video is still running; the further 0.4 s brings it to 2.2 s, past its end.
    Run(1.8);
    EXPECT_TRUE(trail.lines.empty()) << "the video still plays";
    Run(0.4);
    EXPECT_EQ(trail.Take(), Trailed{"pass"});
    EXPECT_EQ(Bag().Money(), gold + 100);
    Run(0.5);
    EXPECT_FALSE(ref);
}

// The video's answer may come after the dialog is gone (a scene switch): the
// gold is still paid and the check still released.
TEST_F(UserLevelTest, a_video_answer_after_the_dialog_is_gone_still_pays_and_releases) {
    StartAds();
    Bar();
    Bag().UserLevelScore(90);
    BuildBoard(1);
    TapArrow(0);
    UserLevelUpDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const int gold = Bag().Money();
    Run(0.5);
    TapOn(*dialog, "Panel/AdBtn");
    // The payment and the release must not rest on the dialog object, which is disposed of before
    // the video answers. The pointer is not used after this.
    dialog->Dispose();
    Run(2.5);
    EXPECT_EQ(trail.Take(), Trailed{"pass"});
    EXPECT_EQ(Bag().Money(), gold + 100);
}

TEST_F(UserLevelTest, switched_off_the_bar_scores_nothing) {
    userLevel_const::FunctionStage = 0;
    UserLevelInfo::Build(*roots.mainRoot);
    Frame();
    BuildBoard(2);
    TapArrow(0);
    EXPECT_EQ(Bag().UserLevelScore(), 0);
    // The scene object itself still exists, but it carries no bar component when the function is
    // off.
    EXPECT_EQ(roots.mainRoot->Find("UserLevelInfo")->GetComponent<UserLevelInfo>(), nullptr);
}

TEST_F(UserLevelTest, beyond_the_defined_levels_one_drawn_row_stays_until_the_next_level_up) {
    // Level 3 has no row of its own, so a row is drawn from the repeating ones, ids 3 and 4.
    Bag().UserLevel(3);
    std::vector<int> drawn;
    for (int run = 0; run < 20; ++run) {
        const auto row = UserLevelMgr::I().GetUserLevelConfig();
        ASSERT_TRUE(row.has_value());
        drawn.push_back(row->id);
        EXPECT_EQ(UserLevelMgr::I().GetUserLevelConfig()->id, row->id);
        EXPECT_EQ(prefs.GetInt("Bag.userLevelConfigId", 0), row->id) << "kept across runs";
        // Dropping the manager plays the end of a run: the next I() starts a new one, while the
        // drawn id stays in the bag.
        UserLevelMgr::Dispose();
        // Both repeating rows need 300, so the stored score already meets the need whichever was
        // drawn, and adding 0 points is enough to set off the level-up.
        Bag().UserLevelScore(300);
        UserLevelMgr::I().AddUserLevelScore(0);
        EXPECT_EQ(Bag().UserLevelConfigId(), 0) << "a level-up draws again";
        if (UserLevelUpDialog* dialog = OpenDialog()) dialog->Dispose();
        Frame();
    }
    // One level-up in each of the 20 rounds: 3 + 20 = 23.
    EXPECT_EQ(Bag().UserLevel(), 23);
    // If both rows are equally likely, 20 draws miss one of them about once in 524,288 runs.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 3), 0);
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 4), 0);
}

TEST_F(UserLevelTest, rows_in_force) {
    struct Case {
        const char* name;
        int userLevel;
        // The id kept in the bag from an earlier draw; 0 means that none is drawn yet.
        int storedId;
        // The id of the row in force, or -1 where a new draw may give either repeating row, so
        // that only its level mark can be checked.
        int expected;
    };
    const Case cases[] = {
        {"defined level", 2, 0, 2},
        {"defined level wins over a stored row", 1, 4, 1},
        {"stored repeating row", 5, 3, 3},
        {"stored row no longer in the table", 5, 99, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bag().UserLevel(c.userLevel);
        Bag().UserLevelConfigId(c.storedId);
        const auto row = UserLevelMgr::I().GetUserLevelConfig();
        ASSERT_TRUE(row.has_value());
        if (c.expected > 0)
            EXPECT_EQ(row->id, c.expected);
        else
            EXPECT_EQ(row->userLevelId, -1) << "drawn again";
    }
    // With only level 1 defined, level 2 finds neither a row of its own nor a repeating one to
    // draw from.
    ConfigManager::cfgUserLevel = {{1, 1, "0,50", 100}};
    Bag().UserLevel(2);
    Bag().UserLevelConfigId(0);
    EXPECT_FALSE(UserLevelMgr::I().GetUserLevelConfig().has_value()) << "no row: logged, no level-up";
}

TEST_F(UserLevelTest, a_reward_text_that_cannot_be_read_grants_nothing) {
    // Entry 0 is the row of level 1, the level being left, and that row's rewards are the ones
    // paid. The level-up itself still happens and the dialog opens, showing 0 gold.
    ConfigManager::cfgUserLevel[0].rewards = "0,abc";
    Bag().UserLevelScore(95);
    BuildBoard(2);
    Bar();
    const int gold = Bag().Money();
    TapArrow(0);
    UserLevelUpDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Bag().Money(), gold);
    EXPECT_EQ(dialog->_goldText->GetText(), "0");
}

// Each kind of reward row a level-up can carry, granted the one way every
// reward is: bag items, unlimited minutes, skins; a negative count as its
// absolute value, and the smallest, which has none, as the largest.
struct LevelUpRewardCase {
    const char* name;
    const char* rewards;
    std::function<std::int64_t()> read;  // the player's holding of the rewarded item
    // Counted in whatever unit read returns: gold, pieces, seconds, or 0 to 1 for a skin.
    std::int64_t gain;
    // The dialog's gold text, which stays "0" for a row that carries no gold.
    const char* goldShown;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const LevelUpRewardCase& c, std::ostream* os) { *os << c.name; }

// Turns the stored end time, kept as text, into seconds from now, so a grant of 30 minutes reads
// as a gain of 1800.
std::int64_t UnlimitedSecondsLeft() {
    const pk::DateTime now = pk::Clock::Current().LocalDate();
    const pk::DateTime end = DateTimeExtend::ParseFull(now, DB::Bag->UnlimitedEnergy());
    return DateTimeExtend::TotalSeconds(end) - DateTimeExtend::TotalSeconds(now);
}

// A separate class carries the parameter, so the plain TEST_F tests of UserLevelTest run once and
// without one.
class UserLevelRewardTest : public UserLevelTest, public ::testing::WithParamInterface<LevelUpRewardCase> {};

TEST_P(UserLevelRewardTest, each_reward_row_is_granted_as_the_dialog_opens) {
    const LevelUpRewardCase& c = GetParam();
    ConfigManager::cfgUserLevel[0].rewards = c.rewards;
    Bag().UserLevelScore(95);
    BuildBoard(2);
    Bar();
    // Taken before the tap, because the reward is granted inside it. Comparing the difference
    // keeps the test independent of what the player already holds.
    const std::int64_t before = c.read();
    TapArrow(0);
    UserLevelUpDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(c.read() - before, c.gain);
    EXPECT_EQ(dialog->_goldText->GetText(), c.goldShown);
}

// The read functions are only stored here and run inside the test, once the fixture has set up the
// player data. The last lambda names the tests, so case names keep to letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Rows, UserLevelRewardTest,
    ::testing::Values(
        LevelUpRewardCase{"gold", "0,50", [] { return std::int64_t{DB::Bag->Money()}; }, 50, "50"},
        LevelUpRewardCase{"hammer", "10,2", [] { return std::int64_t{DB::Bag->GetProp(PropID::Hammer)}; }, 2, "0"},
        LevelUpRewardCase{"unlimited_energy", "31,30", UnlimitedSecondsLeft, 30 * 60, "0"},
        LevelUpRewardCase{"skin", "20,3", [] { return std::int64_t{DB::Skin->UnLockSkins.Contains(3)}; }, 1, "0"},
        LevelUpRewardCase{"negative_gold", "0,-40", [] { return std::int64_t{DB::Bag->Money()}; }, 40, "40"},
        LevelUpRewardCase{"the_smallest_gold_count", "0,-2147483648", [] { return std::int64_t{DB::Bag->Money()}; },
                          2147483647, "2147483647"},
        LevelUpRewardCase{"gold_with_unlimited_energy", "0,200|31,30", UnlimitedSecondsLeft, 30 * 60, "200"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
