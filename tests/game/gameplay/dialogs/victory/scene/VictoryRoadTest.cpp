// The road after a win in the real game scene: the victory dialog's order of
// events for a normal level, a challenge level and a level won with three
// keys held, through the simulated mediation (videos and interstitials ready,
// closing with "succ").
#include "RoadFixture.h"

#include <ostream>

namespace {

// Four reward rows for the challenge box's three cells.
constexpr int kChallengeRewards[4][2] = {{0, 10}, {10, 1}, {11, 1}, {2, 5}};

class VictoryRoadTest : public RoadFixture {
protected:
    // The pending challenge stands in for level 1; its board is cleared and
    // the dialog is open when this returns.
    void WinChallenge() {
        // The pending level has to be set before anything asks for the rewards or enters the
        // level, since both depend on it.
        DB::ChallengeLevel->ChallengeLevelID(1);
        ASSERT_TRUE(ChallengeLevelManager::I().IsChallengeLevel());
        // Only the row the pending challenge points to is rewritten. Its text has to match
        // kChallengeRewards, as the test compares the cells with that table.
        for (auto& row : ConfigManager::cfgChallengeLevelRewards)
            if (row.Id == DB::ChallengeLevel->ChallengeLevelRewardID()) row.Rewards = "0,10|10,1|11,1|2,5";
        ASSERT_EQ(ChallengeLevelManager::I().GetRewards().size(), 4u);
        // The challenge's one-time description would open over the board.
        DB::ChallengeLevel->IsChellangeGudie(true);
        Enter(1);
        // Clear the board: tap every piece until the level is won.
        for (int round = 0; round < 40 && GM().Status() == GameStatus::Playing; ++round)
            for (const auto* node : std::vector<Ornix::GamePlay::NodeBase*>(Board().Nodes())) {
                // The win can come in the middle of a round, and the remaining pieces of the
                // copied list must not be tapped after it. Further rounds retry pieces that could
                // not leave at their first tap; the limit of 40 keeps an unsolvable board from
                // looping forever.
                if (GM().Status() != GameStatus::Playing) break;
                TapCell(node->Index());
                Step(0.3);
            }
        ASSERT_EQ(GM().Status(), GameStatus::Victory);
        Step(3);
    }
    // Picks the grants made under the challenge's place by their prefix, in the order they
    // happened. Star grants of the win itself have another place and stay out.
    std::vector<std::string> ChallengeGrants() const {
        std::vector<std::string> lines;
        for (const auto& l : trail)
            if (l.rfind("ChallengeLevelReward", 0) == 0) lines.push_back(l);
        return lines;
    }
};

// Checks the dialog twice: once at rest, with the stars already banked and level 2 unlocked, and
// once after next, when the trail must show the way to level 2.
TEST_F(VictoryRoadTest, a_normal_win_banks_the_stars_fills_the_chest_and_next_goes_through_an_interstitial) {
    WinLevel1();
    Step(2);
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    const int stars = DB::User->SumStarLevel();
    // With no stars the comparisons below would hold as 0 against 0 and prove nothing.
    ASSERT_GT(stars, 0);
    EXPECT_EQ(DB::User->MaxLv(), 2);
    EXPECT_EQ(DB::Bag->Star(), stars) << "the stars are banked as the dialog starts";
    EXPECT_EQ(dialog->_clsReward->starItem->Value(), stars);
    // The first chest spans levels 1 to 4: 2 of 4 after this win.
    EXPECT_EQ(dialog->_clsLevelChest->Max(), 4);
    EXPECT_EQ(dialog->_clsLevelChest->Cur(), 2);
    EXPECT_TRUE(dialog->_clsStarAdsMultiple->Sweeping());
    EXPECT_TRUE(dialog->normalRoot->ActiveSelf());
    EXPECT_FALSE(dialog->challengeRoot->ActiveSelf());

    Press(*dialog->nextLineButton);
    Step(3);
    EXPECT_EQ(Victory(), nullptr);
    EXPECT_EQ(DB::User->CurLv(), 2);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    // The whole trail from the dialog on is compared, so an additional grant, dialog or ad fails
    // the test as much as a missing one.
    EXPECT_EQ(TrailFrom("open VictoryDialog"),
              (std::vector<std::string>{"open VictoryDialog", "PassLevel Star +" + std::to_string(stars), "open WaitingDialog",
                                        "interstitial", "playing level 2"}))
        << ::testing::PrintToString(trail);
}

TEST_F(VictoryRoadTest, the_multiplier_video_pays_the_cell_under_the_arrow_and_goes_straight_on) {
    WinLevel1();
    Step(2);
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    const int stars = DB::User->SumStarLevel();
    ASSERT_GT(stars, 0);
    Press(*dialog->adButton);
    EXPECT_FALSE(dialog->_clsStarAdsMultiple->Sweeping()) << "the arrow stops at the tap";
    // Read only after the tap has stopped the arrow; while it sweeps, the value could differ from
    // the one that is paid.
    const int multiple = dialog->_clsStarAdsMultiple->GetMultiple();
    ASSERT_GE(multiple, 2);
    ASSERT_LE(multiple, 5);
    EXPECT_EQ(dialog->multipleText->GetText(), "x " + std::to_string(multiple));
    Step(2.6);  // the video closes after 2 s
    // The win has already paid the stars once, so the video adds only the rest. With 3 stars and a
    // multiple of 4 the bag goes from 3 to 12, and the extra line reads +9.
    EXPECT_EQ(DB::Bag->Star(), stars * multiple);
    Step(2);  // the stars fly in for a second, then the next level
    EXPECT_EQ(DB::User->CurLv(), 2);
    const std::string extra = "StarAdsMultiple Star +" + std::to_string((multiple - 1) * stars);
    // The busy dialog appears twice: first while the video is awaited, then again after the
    // payment, during the flight of the stars.
    EXPECT_EQ(TrailFrom("open VictoryDialog"),
              (std::vector<std::string>{"open VictoryDialog", "PassLevel Star +" + std::to_string(stars), "open WaitingDialog",
                                        "video", extra, "open WaitingDialog", "playing level 2"}))
        << ::testing::PrintToString(trail);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "interstitial"), 0) << "a paid video needs no interstitial";
    EXPECT_EQ(WaitingDialog::Shared(), nullptr) << "the busy dialog of the flight is gone";
}

TEST_F(VictoryRoadTest, three_keys_held_open_the_chest_room_before_the_next_level) {
    WinLevel1();
    // The keys are set after the win but before the dialog has opened, so the road finds three of
    // them when next is pressed.
    DB::KeyChest->KeyCount(3);
    Step(2);
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    const int stars = DB::User->SumStarLevel();
    Press(*dialog->nextLineButton);
    Step(1.5);
    ChestRoomDialog* room = Room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(DB::User->CurLv(), 1) << "the next level waits for the room";
    // The keys are exchanged for openings when the room opens: 3 keys become 0, and 3 openings
    // stand ready.
    EXPECT_EQ(DB::KeyChest->KeyCount(), 0);
    EXPECT_EQ(ChestRoomManager::I().OpenCount(), 3);
    const auto chests = room->Chests();
    ASSERT_EQ(chests.size(), 9u);
    const int before = DB::Bag->Money();
    for (int i = 0; i < 3; ++i) {
        Press(*chests[static_cast<std::size_t>(i)]);
        Step(1);
        // A new skin is announced over the room; the player takes it first.
        UIMgr::Entry entry;
        // The chest's content is drawn, so this dialog may or may not appear. Left open, it would
        // lie over the room and take the next press.
        if (UIMgr::TryGet<RewardSkinDialog>(entry)) {
            auto* skin = dynamic_cast<RewardSkinDialog*>(entry->UIBase.Get());
            // The dialog is left by whichever of its two buttons is visible at the moment.
            Press(skin->btnGet->Owner().ActiveInHierarchy() ? *skin->btnGet : *skin->btnClose);
            Step(1);
        }
    }
    EXPECT_EQ(ChestRoomManager::I().OpenCount(), 0);
    EXPECT_EQ(room->RewardCount(), 3);
    // The rewards are copied while the room is still open, because the chests belong to it and are
    // not touched after it closes.
    std::vector<std::vector<std::int32_t>> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(chests[static_cast<std::size_t>(i)]->Rewards());
    EXPECT_FALSE(room->_chooseAChest->ActiveSelf());
    ASSERT_TRUE(room->_nextButton->Owner().ActiveSelf() || room->_closeButton->Owner().ActiveSelf());
    // Either button may be the one on offer once the openings are used up, so the test leaves by
    // the one that is active.
    MButton& leave = room->_nextButton->Owner().ActiveSelf() ? *room->_nextButton : *room->_closeButton;
    Press(leave);
    Step(2);
    EXPECT_EQ(Room(), nullptr);
    EXPECT_EQ(DB::User->CurLv(), 2);
    // Each chest pays at once: into the bag, or a new skin through its own dialog.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)].size(), 2u) << "chest " << i;
    // Splits the trail in two. What the chests pay varies from run to run and is only counted,
    // while the remaining lines have a fixed order and are compared exactly.
    std::vector<std::string> road;
    int paid = 0;
    for (const auto& line : TrailFrom("open VictoryDialog")) {
        const bool chest = line.rfind("ResultKeyReward", 0) == 0 || line == "open RewardSkinDialog";
        if (chest) ++paid;
        else road.push_back(line);
    }
    EXPECT_GE(paid, 2) << "unlimited energy is no bag item; the others are granted with the room's place";
    EXPECT_GE(DB::Bag->Money(), before);
    // The interstitial comes before the room, and level 2 starts only after the room has closed.
    EXPECT_EQ(road, (std::vector<std::string>{"open VictoryDialog", "PassLevel Star +" + std::to_string(stars),
                                              "open WaitingDialog", "interstitial", "open ChestRoomDialog", "playing level 2"}))
        << ::testing::PrintToString(trail);
}

// Follows a challenge win through its two payments: the list once as the dialog opens, limited to
// the rows with a cell, and the complete list again after the video.
TEST_F(VictoryRoadTest, a_challenge_win_keeps_the_highest_level_and_its_video_pays_the_list_again) {
    WinChallenge();
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    const int stars = DB::User->SumStarLevel();
    EXPECT_EQ(DB::User->MaxLv(), 1) << "a challenge does not raise the highest level";
    EXPECT_TRUE(dialog->challengeRoot->ActiveSelf());
    EXPECT_FALSE(dialog->normalRoot->ActiveSelf());
    EXPECT_EQ(dialog->challengeVictoryBox->starCount->GetText(), std::to_string(stars));
    // The list has four rows but the box only three cells, so the loop compares the first three
    // rows by amount.
    const auto& cells = dialog->challengeVictoryBox->rewardItems;
    ASSERT_EQ(cells.size(), 3u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(cells[i]->Owner().ActiveSelf()) << "cell " << i;
        EXPECT_EQ(cells[i]->Value(), kChallengeRewards[i][1]) << "cell " << i;
    }
    EXPECT_EQ(ChallengeGrants(), (std::vector<std::string>{"ChallengeLevelReward Money +10", "ChallengeLevelReward Hammer +1",
                                                           "ChallengeLevelReward Back +1"}))
        << "the rows with a cell, once, as the dialog opens; the fourth is neither shown nor paid";
    // Taken after the win's own stars are in the bag, so the difference below is what the video
    // pays. With 3 stars that is 2 x 3 + 5 = 11.
    const int banked = DB::Bag->Star();
    Press(*dialog->challengeAdButton);
    Step(4);
    EXPECT_EQ(DB::Bag->Star(), banked + 2 * stars + 5) << "twice the stars, and the list's own stars";
    // Three lines from the opening, one for the doubled stars and four for the list make eight;
    // here the fourth row is paid as well.
    EXPECT_EQ(ChallengeGrants().size(), 3u + 1 + 4) << "twice the stars, then the whole list again";
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "interstitial"), 1) << "then on as next does";
}

// A video that does not pay leaves the win as it was, on either video offer:
// nothing more is granted, no interstitial runs and the dialog waits.
struct UnpaidVideoCase {
    // A video can fail to pay in two ways: it is not ready, or it closes with something other than
    // "succ". The rows that are not ready keep "succ" as their close, so readiness alone decides
    // them.
    const char* name;
    bool challenge;
    bool ready;
    const char* close;
};
// Lets a failure show the name of the case in place of the bytes of the struct.
void PrintTo(const UnpaidVideoCase& c, std::ostream* os) { *os << c.name; }

class UnpaidVideoTest : public VictoryRoadTest, public ::testing::WithParamInterface<UnpaidVideoCase> {};

TEST_P(UnpaidVideoTest, changes_nothing_and_leaves_the_dialog_open) {
    const UnpaidVideoCase& c = GetParam();
    if (c.challenge) WinChallenge();
    else {
        WinLevel1();
        Step(2);
    }
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    // Changed on the simulated side itself and only after the win, so the road up to the offer is
    // the same as in the paying tests and just this video is affected.
    java->Settings().rewarded.ready = c.ready;
    java->Settings().rewarded.close = c.close;
    // Star count, list grants and level are noted right before the press, so whatever changes
    // afterwards comes from the video.
    const int stars = DB::Bag->Star();
    const std::vector<std::string> listGrants = ChallengeGrants();
    EXPECT_EQ(listGrants.size(), c.challenge ? 3u : 0u);
    const int level = DB::User->CurLv();
    Press(c.challenge ? *dialog->challengeAdButton : *dialog->adButton);
    Step(4);
    EXPECT_EQ(DB::Bag->Star(), stars);
    EXPECT_EQ(ChallengeGrants(), listGrants) << "the list stays granted once";
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "interstitial"), 0) << ::testing::PrintToString(trail);
    // Comparing the pointer shows that the same dialog is still there, and not a new one opened in
    // its place.
    ASSERT_EQ(Victory(), dialog);
    EXPECT_FALSE(dialog->IsClosing());
    EXPECT_EQ(DB::User->CurLv(), level);
    EXPECT_EQ(WaitingDialog::Shared(), nullptr) << "no busy dialog is left over the offer";
}

// Both offers, the stars and the challenge list, are tried with both ways of not paying.
INSTANTIATE_TEST_SUITE_P(Closes, UnpaidVideoTest,
                         ::testing::Values(UnpaidVideoCase{"stars_video_failed", false, true, "fail"},
                                           UnpaidVideoCase{"stars_video_not_ready", false, false, "succ"},
                                           UnpaidVideoCase{"challenge_video_failed", true, true, "fail"},
                                           UnpaidVideoCase{"challenge_video_not_ready", true, false, "succ"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Home takes the same stops as next, an interstitial and then the room, but ends in the main
// scene. The scene must not change while the room is open.
TEST_F(VictoryRoadTest, home_with_three_keys_goes_through_the_interstitial_and_the_room_to_the_home_scene) {
    WinLevel1();
    DB::KeyChest->KeyCount(3);
    Step(2);
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    Press(*dialog->homeButton);
    Step(2);
    EXPECT_EQ(Victory(), nullptr) << "the dialog closes before the room";
    ChestRoomDialog* room = Room();
    ASSERT_NE(room, nullptr);
    EXPECT_NE(SceneMgr::GetCurSceneName(), SceneShells::MainScene) << "home waits for the room";
    // Using up the openings directly does not redraw the room, so UpdateView has to follow before
    // the button is pressed at its place on the screen.
    ChestRoomManager::I().CostOpenCount(true);  // the player gives the openings up
    room->UpdateView();
    Press(*room->_nextButton);
    Step(2);
    EXPECT_EQ(Room(), nullptr);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), SceneShells::MainScene);
    EXPECT_EQ(DB::User->MaxLv(), 2);
    // Counted over the whole trail, so leaving the room must not bring a second interstitial.
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "interstitial"), 1) << ::testing::PrintToString(trail);
}

} // namespace
