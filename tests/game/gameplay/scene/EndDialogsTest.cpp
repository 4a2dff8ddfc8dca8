/*
 * Plays the end-of-level flow in a running game scene: the top bar with its pause and deadlock
 * controls, the dialog after a lost level, the form it takes on a challenge level, and energy
 * charges with no rules installed. A test enters a level, forces a state such as a loss or a
 * deadlock, presses a button by its path in the dialog, and runs the scene on before it reads the
 * outcome. Outcomes come from the shared DB records, the board, the open dialogs and the fixture's
 * energy and home recorders. Tests that read analytics or ad calls start the ads before they enter
 * the level.
 */
#include "EndOfLevelFixture.h"

#include "game/core/config/level_const.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelMakeSureBox.h"
#include "game/gameplay/hud/StepControl.h"
#include "game/gameplay/model/Level.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Scenes::GameScene::Failure::FailureDialog;
using Scenes::GameScene::Pause::PauseDialog;
using Charges = std::vector<std::pair<int, std::string>>;

class TopBarTest : public EndOfLevelFixture {};

TEST_F(TopBarTest, the_pause_button_shows_from_level_3_and_the_label_names_the_level) {
    Enter(2);
    EXPECT_FALSE(Shown(Bar().pauseButton.Get()));
    EXPECT_EQ(Bar().lvTex->GetText(), "Lv.2");
    GM().Next();  // still level 2: the number changes only with a win
    // MaxLv with an argument writes the record. Next enters the level that the record names, so
    // raising it to 3 stands in for a win on level 2.
    DB::User->MaxLv(3);
    GM().Next();
    EXPECT_TRUE(Shown(Bar().pauseButton.Get()));
    EXPECT_EQ(Bar().lvTex->GetText(), "Lv.3");
}

TEST_F(TopBarTest, pause_waits_in_the_dialog_and_continue_plays_on) {
    StartAds();
    Enter(3);
    TapObject(Bar().pauseButton->Owner());
    ASSERT_NE(Open<PauseDialog>(), nullptr);
    EXPECT_EQ(GM().Status(), GameStatus::Waiting);
    Run(0.5);
    // A second pause while waiting does nothing.
    Bar()._ClickPause(*Bar().pauseButton);
    // The count is over all open dialogs. A non-null Open<PauseDialog>() would not tell one pause
    // dialog from two stacked ones.
    EXPECT_EQ(UIMgr::Count(), 1);

    TapChild(*Open<PauseDialog>(), "Panel/ContinueBtn");
    Run(3);  // an interstitial may show first
    EXPECT_EQ(Open<PauseDialog>(), nullptr);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    const auto events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Game_Pause"), events.end());
}

TEST_F(TopBarTest, pause_close_mark_resumes_and_reports_back) {
    StartAds();
    Enter(3);
    TapObject(Bar().pauseButton->Owner());
    Run(0.5);
    TapChild(*Open<PauseDialog>(), "Panel/CloseBtn");
    Run(3);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    // The log holds one JSON object per line. The flag is or-ed over all of them, so the close
    // event may stand anywhere, but its name and its Type must match on the same line.
    bool back = false;
    for (const auto& line : JsonLinesOf(folder / "analytics" / "thinkinganalytics.jsonl"))
        back = back || (line["event"] == "Game_Pause_Close" && line["properties"]["Type"] == "Back");
    EXPECT_TRUE(back);
}

TEST_F(TopBarTest, pause_restart_and_home_each_cost_one_energy_point_and_the_win_streak) {
    Enter(3);
    DB::User->WinStreak(3);
    const int budget = Board().Steps();
    // Takes the board one step below its budget. Without this the later check that the steps equal
    // the budget would also pass on a level that was never rebuilt.
    SpendStep();
    TapObject(Bar().pauseButton->Owner());
    Run(0.5);
    TapChild(*Open<PauseDialog>(), "Panel/RestartBtn");
    Run(0.5);
    // The whole list is compared, so a second charge, another amount or another reason would fail
    // here as well.
    EXPECT_EQ(energy.charges, (Charges{{-1, "PauseRestart"}}));
    EXPECT_EQ(DB::User->WinStreak(), 0);
    EXPECT_EQ(Board().Steps(), budget) << "the level was rebuilt";
    EXPECT_EQ(Open<PauseDialog>(), nullptr);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);

    // The restart has just set the streak to 0. It needs a new value, or the check after going
    // home would prove nothing.
    DB::User->WinStreak(2);
    TapObject(Bar().pauseButton->Owner());
    Run(0.5);
    TapChild(*Open<PauseDialog>(), "Panel/HomeBtn");
    Run(1);
    // The recorder keeps its entries across the restart, so the charge for going home comes second
    // in the list.
    EXPECT_EQ(energy.charges, (Charges{{-1, "PauseRestart"}, {-1, "PauseClickHome"}}));
    EXPECT_EQ(DB::User->WinStreak(), 0);
    EXPECT_EQ(home.loads, 1);
}

TEST_F(TopBarTest, a_level_started_again_is_reported_as_a_repeat_and_a_new_one_as_new) {
    StartAds();
    // A start counts as new when the level differs from this record and as a repeat when it equals
    // it. With 2 recorded, entering 3 is new and stores 3, the restart of 3 finds 3 and is a
    // repeat, and level 4 is new again.
    DB::User->NewLv(2);  // the last level started before this run
    Enter(3);
    EXPECT_EQ(DB::User->NewLv(), 3) << "the level started is recorded";
    TapObject(Bar().pauseButton->Owner());
    Run(0.5);
    TapChild(*Open<PauseDialog>(), "Panel/RestartBtn");
    Run(0.5);
    DB::User->MaxLv(4);
    GM().Next();
    Run(0.5);
    std::vector<std::string> starts;
    for (const auto& line : JsonLinesOf(folder / "analytics" / "thinkinganalytics.jsonl"))
        if (line["event"] == "Level_Start" && line["call"] != "timeEvent")
            starts.push_back(line["properties"]["LevelType"].get<std::string>() + " " +
                             std::to_string(line["properties"]["Level_ID"].get<int>()));
    EXPECT_EQ(starts, (std::vector<std::string>{"New 3", "Continue 3", "New 4"}));
}

TEST_F(TopBarTest, pause_restart_without_energy_waits_for_energy_bought) {
    Enter(3);
    energy.have = false;
    TapObject(Bar().pauseButton->Owner());
    Run(0.5);
    TapChild(*Open<PauseDialog>(), "Panel/RestartBtn");
    EXPECT_EQ(energy.dialogs, 1);
    EXPECT_TRUE(energy.charges.empty());
    EXPECT_NE(Open<PauseDialog>(), nullptr) << "nothing bought: the pause dialog stays";
    // From here the energy dialog ends in a purchase. The same tap that was held back before now
    // charges its point and closes the pause dialog.
    energy.buys = true;
    TapChild(*Open<PauseDialog>(), "Panel/RestartBtn");
    Run(0.5);
    EXPECT_EQ(energy.charges, (Charges{{-1, "PauseRestart"}}));
    EXPECT_EQ(Open<PauseDialog>(), nullptr);
}

TEST_F(TopBarTest, a_deadlock_offers_the_restart_and_an_undo_that_ends_it_hides_it) {
    Enter(3);
    EXPECT_FALSE(Shown(Bar()._restartButton.Get()));
    // Reporting no deadlock when there was none must leave the bar as it is.
    Deadlock(false);
    EXPECT_FALSE(Shown(Bar()._deadInfo.Get())) << "no deadlock, nothing shown";
    Deadlock(true);
    EXPECT_TRUE(Shown(Bar()._deadInfo.Get()));
    EXPECT_TRUE(Shown(Bar()._restartButton.Get()));
    Deadlock(false);
    EXPECT_FALSE(Shown(Bar()._deadInfo.Get()));
    EXPECT_FALSE(Shown(Bar()._restartButton.Get()));

    // The second half needs a spent step, a standing deadlock and a streak above 0, so that the
    // restart has something visible to undo in each.
    const int budget = Board().Steps();
    SpendStep();
    Deadlock(true);
    DB::User->WinStreak(5);
    TapObject(Bar()._restartButton->Owner());
    Run(0.2);
    // This button charges under the same reason as the restart in the pause dialog.
    EXPECT_EQ(energy.charges, (Charges{{-1, "PauseRestart"}}));
    EXPECT_EQ(DB::User->WinStreak(), 0);
    EXPECT_EQ(Board().Steps(), budget) << "the level was rebuilt";
    EXPECT_FALSE(Shown(Bar()._restartButton.Get())) << "a rebuilt level starts without the notice";
}

TEST_F(TopBarTest, the_deadlock_restart_without_energy_restarts_only_once_energy_is_bought) {
    Enter(3);
    energy.have = false;
    const int budget = Board().Steps();
    SpendStep();
    Deadlock(true);
    TapObject(Bar()._restartButton->Owner());
    EXPECT_EQ(energy.dialogs, 1);
    // One step was spent, so budget - 1 shows the old board is still in play. A rebuild would have
    // put the full budget back.
    EXPECT_EQ(Board().Steps(), budget - 1) << "nothing bought, nothing rebuilt";
    energy.buys = true;
    TapObject(Bar()._restartButton->Owner());
    EXPECT_EQ(Board().Steps(), budget);
    EXPECT_EQ(energy.charges, (Charges{{-1, "PauseRestart"}}));
}

TEST_F(TopBarTest, a_won_level_hides_the_notice_and_its_restart_does_nothing) {
    Enter(3);
    const int budget = Board().Steps();
    SpendStep();
    Deadlock(true);
    ASSERT_TRUE(GM().ModifyGameStatus(GameStatus::Victory));
    EXPECT_FALSE(Shown(Bar()._deadInfo.Get()));
    // The notice is hidden by now, so the handler is called directly instead of through a tap. It
    // has to refuse by itself on a won level; otherwise the steps would be back at the budget and
    // a point charged.
    Bar()._ClickRestart(*Bar()._restartButton);
    EXPECT_EQ(Board().Steps(), budget - 1);
    EXPECT_TRUE(energy.charges.empty());
}

class FailureDialogTest : public EndOfLevelFixture {};

TEST_F(FailureDialogTest, out_of_steps_on_a_normal_level_offers_revive_and_the_energy_restart) {
    Enter(3);
    LoseOutOfSteps();
    FailureDialog* dialog = Open<FailureDialog>();
    ASSERT_NE(dialog, nullptr);
    // The revive pair and the plain restart belong to a normal level. The ad and gold restarts and
    // the skip button belong to a challenge and must stay hidden here, as must the notice for a
    // deadlock.
    EXPECT_TRUE(Shown(dialog->addStepsByADBtn.Get()));
    EXPECT_TRUE(Shown(dialog->addStepsByGoldBtn.Get()));
    EXPECT_TRUE(Shown(dialog->noSteps.Get()));
    EXPECT_FALSE(Shown(dialog->restartByADButton.Get()));
    EXPECT_FALSE(Shown(dialog->restartByGoldButton.Get()));
    EXPECT_FALSE(Shown(dialog->noBlockMove.Get()));
    EXPECT_TRUE(Shown(dialog->restartButton.Get()));
    EXPECT_FALSE(Shown(dialog->nextButton.Get()));
    // The expected labels are built from the same constants that set the price and the steps, so a
    // change of balance needs no change here.
    EXPECT_EQ(dialog->goldAddStepTex->GetText(), "X " + std::to_string(level_const::GoldReviveAddTime));
    EXPECT_EQ(dialog->goldCostText1->GetText(), std::to_string(level_const::ReviveNeedGold));
}

TEST_F(FailureDialogTest, a_gold_revive_with_exactly_the_price_adds_steps_and_play_goes_on) {
    Enter(3);
    LoseOutOfSteps();
    // Exactly the price is the lowest sum that must do: a comparison that asks for more than the
    // price would fail this test.
    DB::Bag->Money(level_const::ReviveNeedGold);
    TapChild(*Open<FailureDialog>(), "Panel/AddStepsByGold");
    Run(0.5);
    EXPECT_EQ(DB::Bag->Money(), 0);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    // The level was lost with no steps left, so the board now holds just the steps granted.
    EXPECT_EQ(Board().Steps(), level_const::GoldReviveAddTime);
    // The board and the step control each keep a count, and a revive has to raise both.
    EXPECT_EQ(GM().GetStepControl().Steps, level_const::GoldReviveAddTime);
    EXPECT_EQ(DB::Track->TotalResurgenceCount(), 1);
    EXPECT_EQ(Open<FailureDialog>(), nullptr);
    // The revived board takes taps and spends its new steps.
    ASSERT_NE(Movable(), nullptr);
    TapCell(Movable()->Index());
    EXPECT_EQ(Board().Steps(), level_const::GoldReviveAddTime - 1);
}

TEST_F(FailureDialogTest, gold_short_of_the_price_changes_nothing) {
    Enter(3);
    LoseOutOfSteps();
    // One coin below the price is the other side of the limit: no gold is taken and the level
    // stays lost.
    DB::Bag->Money(level_const::ReviveNeedGold - 1);
    TapChild(*Open<FailureDialog>(), "Panel/AddStepsByGold");
    Run(0.5);
    EXPECT_EQ(DB::Bag->Money(), level_const::ReviveNeedGold - 1);
    EXPECT_EQ(GM().Status(), GameStatus::Failure);
    EXPECT_NE(Open<FailureDialog>(), nullptr);
}

TEST_F(FailureDialogTest, a_video_revive_pays_its_steps_only_when_the_video_was_watched) {
    StartAds();
    Enter(3);
    LoseOutOfSteps();
    TapChild(*Open<FailureDialog>(), "Panel/AddStepsByAd");
    Run(3);  // the simulated video pays after 2 s
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_EQ(Board().Steps(), level_const::AdReviveAddTime);
    bool placed = false;
    // The search runs over the whole call as text, so the placement is found in whichever field it
    // stands.
    for (const auto& call : Calls()) placed = placed || call.dump().find("AdRevive") != std::string::npos;
    EXPECT_TRUE(placed) << "the video was asked for at its revive placement";
    const auto events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Level_Revive"), events.end());
}

TEST_F(FailureDialogTest, a_video_that_does_not_pay_leaves_the_dialog_open) {
    // Set before the ads start, so that the simulated video ends without paying its reward.
    settings.rewarded.close = "fail";
    StartAds();
    Enter(3);
    LoseOutOfSteps();
    TapChild(*Open<FailureDialog>(), "Panel/AddStepsByAd");
    Run(3);
    EXPECT_EQ(GM().Status(), GameStatus::Failure);
    EXPECT_NE(Open<FailureDialog>(), nullptr);
}

TEST_F(FailureDialogTest, the_energy_restart_rebuilds_the_level_with_its_budget) {
    Enter(3);
    const int budget = Board().Steps();
    // A streak above 0 is needed for the check that the restart clears it.
    DB::User->WinStreak(4);
    LoseOutOfSteps();
    TapChild(*Open<FailureDialog>(), "Panel/RestartBtn");
    Run(0.5);
    EXPECT_EQ(energy.charges, (Charges{{-1, "FailRestart"}}));
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_EQ(Board().Steps(), budget);
    EXPECT_EQ(DB::User->WinStreak(), 0);
    EXPECT_EQ(Open<FailureDialog>(), nullptr);
}

TEST_F(FailureDialogTest, without_energy_the_restart_opens_the_energy_dialog_only) {
    Enter(3);
    energy.have = false;
    LoseOutOfSteps();
    TapChild(*Open<FailureDialog>(), "Panel/RestartBtn");
    Run(0.5);
    EXPECT_EQ(energy.dialogs, 1);
    EXPECT_TRUE(energy.charges.empty());
    EXPECT_EQ(GM().Status(), GameStatus::Failure);
    EXPECT_NE(Open<FailureDialog>(), nullptr);
}

TEST_F(FailureDialogTest, home_costs_one_point_even_without_energy_and_leaves_the_level) {
    Enter(3);
    // Having no energy blocks a restart but not the way home: the point is charged all the same
    // and no purchase is waited for.
    energy.have = false;
    DB::User->WinStreak(2);
    LoseOutOfSteps();
    TapChild(*Open<FailureDialog>(), "Panel/HomeBtn");
    Run(1);
    EXPECT_EQ(energy.charges, (Charges{{-1, "FailClickHome"}}));
    EXPECT_EQ(DB::User->WinStreak(), 0);
    EXPECT_EQ(home.loads, 1);
}

class ChallengeFailureTest : public EndOfLevelFixture {
protected:
    // The challenge level that the records hold, lost on a deadlock with steps left.
    void LoseChallengeOnDeadlock() {
        // The ID comes from the records and not from a fixed number, and the next check makes sure
        // that the manager treats this level as a challenge. An ASSERT that fails in this helper
        // returns from the helper only.
        Enter(DB::ChallengeLevel->ChallengeLevelID());
        ASSERT_TRUE(ChallengeLevelManager::I().IsChallengeLevel());
        // The loss is raised as an event instead of being played out. No step is spent, so the
        // dialog has to show the deadlock notice and not the one for missing steps.
        Tolvane::EventSystem::EventDispatcher::DispatchEvent(*this, Tolvane::EventSystem::Witness<Ornix::GamePlay::GameFailedEvent>::_);
        Run(0.5);
        ASSERT_EQ(GM().Status(), GameStatus::Failure);
    }
};

TEST_F(ChallengeFailureTest, a_deadlocked_challenge_offers_its_restart_and_the_skip_instead) {
    LoseChallengeOnDeadlock();
    FailureDialog* dialog = Open<FailureDialog>();
    ASSERT_NE(dialog, nullptr);
    // The mirror image of a normal loss: the revive and the energy restart are hidden, while the
    // ad and gold restarts, the deadlock notice and the skip are shown.
    EXPECT_FALSE(Shown(dialog->addStepsByADBtn.Get()));
    EXPECT_FALSE(Shown(dialog->noSteps.Get()));
    EXPECT_TRUE(Shown(dialog->restartByADButton.Get()));
    EXPECT_TRUE(Shown(dialog->restartByGoldButton.Get()));
    EXPECT_TRUE(Shown(dialog->noBlockMove.Get()));
    EXPECT_TRUE(Shown(dialog->nextButton.Get()));
    EXPECT_FALSE(Shown(dialog->restartButton.Get()));
}

TEST_F(ChallengeFailureTest, the_gold_restart_of_a_challenge_costs_gold_and_no_energy) {
    LoseChallengeOnDeadlock();
    // The 10 above the price must be left over, which shows that exactly the price was taken.
    DB::Bag->Money(level_const::ReviveNeedGold + 10);
    TapChild(*Open<FailureDialog>(), "Panel/RestartByGold");
    Run(0.5);
    EXPECT_EQ(DB::Bag->Money(), 10);
    EXPECT_TRUE(energy.charges.empty());
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
}

TEST_F(ChallengeFailureTest, a_challenge_video_uses_the_restart_placement) {
    StartAds();
    LoseChallengeOnDeadlock();
    TapChild(*Open<FailureDialog>(), "Panel/RestartByAd");
    Run(3);
    bool placed = false;
    // A normal loss asks for its video at AdRevive; a challenge restart has to use its own
    // placement.
    for (const auto& call : Calls()) placed = placed || call.dump().find("AdRestart") != std::string::npos;
    EXPECT_TRUE(placed);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
}

TEST_F(ChallengeFailureTest, skipping_asks_first_then_goes_on_past_the_challenge) {
    LoseChallengeOnDeadlock();
    // Read before the skip and used only in the message of the last check, to name the challenge
    // level.
    const int challenge = DB::User->MaxLv();
    TapChild(*Open<FailureDialog>(), "Panel/NextBtn");
    Run(0.5);
    auto* box = Open<ChallengeLevelMakeSureBox>();
    ASSERT_NE(box, nullptr) << "the skip asks first";
    // Asking changes nothing yet: the level stays lost until the box is confirmed.
    EXPECT_EQ(GM().Status(), GameStatus::Failure);
    TapChild(*box, "Panel/ContinueBtn");
    Run(1);
    EXPECT_EQ(Open<FailureDialog>(), nullptr);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_FALSE(ChallengeLevelManager::I().IsChallengeLevel()) << "level " << challenge << " plays as a normal level";
}

} // namespace

namespace {

// Until the energy rules are installed, charges go straight to the bag and stop at 0.
class DefaultEnergyTest : public GameSceneFixture {};

TEST_F(DefaultEnergyTest, charges_without_the_rules_take_from_the_bag_and_stop_at_zero) {
    // One point allows one real charge: the first takes 1 to 0, and the second finds 0 and must
    // leave it there instead of going to -1.
    DB::Bag->SetProp(PropID::Energy, 1);
    IEnergy::Current().ModifyEnergy(-1, true, "FailClickHome");
    EXPECT_EQ(DB::Bag->GetProp(PropID::Energy), 0);
    IEnergy::Current().ModifyEnergy(-1, true, "FailClickHome");
    EXPECT_EQ(DB::Bag->GetProp(PropID::Energy), 0);
    // The bag is empty at this point, yet the answer is still yes, so a restart that asks first is
    // not held back.
    EXPECT_TRUE(IEnergy::Current().JudgeHaveEnergy()) << "nothing is gated without the rules";
}

} // namespace
