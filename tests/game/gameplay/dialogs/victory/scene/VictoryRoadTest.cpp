// The road after a win in the real game scene: the victory dialog's order of
// events for a normal level, a challenge level and a level won with three
// keys held, through the simulated mediation (videos and interstitials ready,
// closing with "succ").
#include "RoadFixture.h"

namespace {

class VictoryRoadTest : public RoadFixture {};

// Covers the plain way on: the win pays once, the next button closes the dialog, and an
// interstitial runs before level 2 starts. The exact star check needs a bag that holds no stars
// before the win.
TEST_F(VictoryRoadTest, a_normal_win_banks_the_stars_fills_the_chest_and_next_goes_through_an_interstitial) {
    WinLevel1();
    Step(2);
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    // Read while level 1 is still the current one, because the same number is needed again for the
    // trail line after the dialog has closed.
    const int stars = DB::User->SumStarLevel();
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
    // The list is compared whole, so an extra, missing or swapped event fails the test. The stars
    // must be paid before the waiting dialog, and the interstitial must come before the level
    // starts.
    EXPECT_EQ(TrailFrom("open VictoryDialog"),
              (std::vector<std::string>{"open VictoryDialog", "PassLevel Star +" + std::to_string(stars), "open WaitingDialog",
                                        "interstitial", "playing level 2"}))
        << ::testing::PrintToString(trail);
}

// The video pays only the difference, since the plain stars were already banked when the dialog
// opened. With 3 stars and a multiple of 4, the opening pays 3 and the video (4 - 1) * 3 = 9, so
// the bag ends at 3 * 4 = 12.
TEST_F(VictoryRoadTest, the_multiplier_video_pays_the_cell_under_the_arrow_and_goes_straight_on) {
    WinLevel1();
    Step(2);
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    const int stars = DB::User->SumStarLevel();
    ASSERT_GT(stars, 0);
    Press(*dialog->adButton);
    EXPECT_FALSE(dialog->_clsStarAdsMultiple->Sweeping()) << "the arrow stops at the tap";
    // Read only after the tap has stopped the arrow; the payment and the trail line below are both
    // worked out from this one value.
    const int multiple = dialog->_clsStarAdsMultiple->GetMultiple();
    ASSERT_GE(multiple, 2);
    ASSERT_LE(multiple, 5);
    EXPECT_EQ(dialog->multipleText->GetText(), "x " + std::to_string(multiple));
    Step(2.6);  // the video closes after 2 s
    EXPECT_EQ(DB::Bag->Star(), stars * multiple);
    Step(2);  // the stars fly in for a second, then the next level
    EXPECT_EQ(DB::User->CurLv(), 2);
    const std::string extra = "StarAdsMultiple Star +" + std::to_string((multiple - 1) * stars);
    // The waiting dialog opens twice: once ahead of the video and once after the extra stars are
    // paid, while they fly in. The last check of the test makes sure the second one is closed too.
    EXPECT_EQ(TrailFrom("open VictoryDialog"),
              (std::vector<std::string>{"open VictoryDialog", "PassLevel Star +" + std::to_string(stars), "open WaitingDialog",
                                        "video", extra, "open WaitingDialog", "playing level 2"}))
        << ::testing::PrintToString(trail);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "interstitial"), 0) << "a paid video needs no interstitial";
    EXPECT_EQ(WaitingDialog::Shared(), nullptr) << "the busy dialog of the flight is gone";
}

// Follows the detour through the chest room: the next button leads there first, and level 2 starts
// only once the room has been left.
TEST_F(VictoryRoadTest, three_keys_held_open_the_chest_room_before_the_next_level) {
    WinLevel1();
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
    // The three keys are turned into three openings on entering the room, so the key count is back
    // at 0 before a chest is tapped.
    EXPECT_EQ(DB::KeyChest->KeyCount(), 0);
    EXPECT_EQ(ChestRoomManager::I().OpenCount(), 3);
    const auto chests = room->Chests();
    ASSERT_EQ(chests.size(), 9u);
    // Taken before the first chest is opened. The later check is only "not less", because the
    // chests may pay something other than money.
    const int before = DB::Bag->Money();
    for (int i = 0; i < 3; ++i) {
        Press(*chests[static_cast<std::size_t>(i)]);
        Step(1);
        // A new skin is announced over the room; the player takes it first.
        UIMgr::Entry entry;
        if (UIMgr::TryGet<RewardSkinDialog>(entry)) {
            auto* skin = dynamic_cast<RewardSkinDialog*>(entry->UIBase.Get());
            // The get button is pressed only if it and its parents are active, otherwise the close
            // button. Either way the announcement must go before the next chest is pressed.
            Press(skin->btnGet->Owner().ActiveInHierarchy() ? *skin->btnGet : *skin->btnClose);
            Step(1);
        }
    }
    EXPECT_EQ(ChestRoomManager::I().OpenCount(), 0);
    EXPECT_EQ(room->RewardCount(), 3);
    // The rewards are copied while the room is open, so the size check after it has closed does
    // not have to touch the chests.
    std::vector<std::vector<std::int32_t>> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(chests[static_cast<std::size_t>(i)]->Rewards());
    EXPECT_FALSE(room->_chooseAChest->ActiveSelf());
    ASSERT_TRUE(room->_nextButton->Owner().ActiveSelf() || room->_closeButton->Owner().ActiveSelf());
    // Either button may be the one on show once the openings are used up. The assertion above
    // guarantees that the button picked here is active.
    MButton& leave = room->_nextButton->Owner().ActiveSelf() ? *room->_nextButton : *room->_closeButton;
    Press(leave);
    Step(2);
    EXPECT_EQ(Room(), nullptr);
    EXPECT_EQ(DB::User->CurLv(), 2);
    // Each chest pays at once: into the bag, or a new skin through its own dialog.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)].size(), 2u) << "chest " << i;
    // Splits the trail in two, because what the chests pay is not fixed by this test: payment
    // lines are only counted, while the rest must match the expected road exactly.
    std::vector<std::string> road;
    int paid = 0;
    for (const auto& line : TrailFrom("open VictoryDialog")) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that ignores the item and amount after it.
        const bool chest = line.rfind("ResultKeyReward", 0) == 0 || line == "open RewardSkinDialog";
        if (chest) ++paid;
        else road.push_back(line);
    }
    EXPECT_GE(paid, 2) << "unlimited energy is no bag item; the others are granted with the room's place";
    EXPECT_GE(DB::Bag->Money(), before);
    EXPECT_EQ(road, (std::vector<std::string>{"open VictoryDialog", "PassLevel Star +" + std::to_string(stars),
                                              "open WaitingDialog", "interstitial", "open ChestRoomDialog", "playing level 2"}))
        << ::testing::PrintToString(trail);
}

// Compares two grants of the same reward list, one as the dialog opens and one after the video,
// and checks that the highest level stays at 1 throughout.
TEST_F(VictoryRoadTest, a_challenge_win_keeps_the_highest_level_and_its_video_pays_the_list_again) {
    // The pending challenge stands in for level 1 from the start.
    DB::ChallengeLevel->ChallengeLevelID(1);
    ASSERT_TRUE(ChallengeLevelManager::I().IsChallengeLevel());
    // Four rows for three cells: the fourth is granted too, though not shown.
    for (auto& row : ConfigManager::cfgChallengeLevelRewards)
        if (row.Id == DB::ChallengeLevel->ChallengeLevelRewardID()) row.Rewards = "0,10|10,1|11,1|2,5";
    // Read back after the row was patched, so the expectations follow the patched text: "|"
    // separates the entries, and the comma separates an item's id r[0] from its amount r[1].
    const auto rewards = ChallengeLevelManager::I().GetRewards();
    ASSERT_EQ(rewards.size(), 4u);
    // The challenge's one-time description would open over the board.
    DB::ChallengeLevel->IsChellangeGudie(true);
    Enter(1);
    // Clear the board: tap every piece until the level is won.
    for (int round = 0; round < 40 && GM().Status() == GameStatus::Playing; ++round)
        for (const auto* node : std::vector<Ornix::GamePlay::NodeBase*>(Board().Nodes())) {
            // The win can come in the middle of a pass, and the taps left in that pass are then
            // skipped.
            if (GM().Status() != GameStatus::Playing) break;
            TapCell(node->Index());
            Step(0.3);
        }
    ASSERT_EQ(GM().Status(), GameStatus::Victory);
    Step(3);
    VictoryDialog* dialog = Victory();
    ASSERT_NE(dialog, nullptr);
    const int stars = DB::User->SumStarLevel();
    EXPECT_EQ(DB::User->MaxLv(), 1) << "a challenge does not raise the highest level";
    EXPECT_TRUE(dialog->challengeRoot->ActiveSelf());
    EXPECT_FALSE(dialog->normalRoot->ActiveSelf());
    EXPECT_EQ(dialog->challengeVictoryBox->starCount->GetText(), std::to_string(stars));
    // Counts afresh on each call, as the trail is captured by reference; it is called once before
    // the video and once after it.
    const auto granted = [&] {
        return std::count_if(trail.begin(), trail.end(), [](const std::string& l) { return l.rfind("ChallengeLevelReward", 0) == 0; });
    };
    EXPECT_EQ(granted(), static_cast<long>(rewards.size())) << "the list is granted once as the dialog opens";
    // Taken after the first grant, so the sum below holds only what the video adds.
    const int banked = DB::Bag->Star();
    Press(*dialog->challengeAdButton);
    Step(4);
    // The video adds twice the level's stars plus the star entries of the list. The lambda doubles
    // each star amount and halves the sum, so an entry of 5 stars counts 10 and comes out as 5.
    EXPECT_EQ(DB::Bag->Star(), banked + 2 * stars + [&] {
        int s = 0;
        for (const auto& r : rewards) s += r[0] == static_cast<int>(PropID::Star) ? 2 * r[1] : 0;
        return s / 2;
    }());
    // With four rows this is 2 * 4 + 1 = 9 lines: four from the opening, four from the video, and
    // one for the doubled stars.
    EXPECT_EQ(granted(), static_cast<long>(2 * rewards.size() + 1)) << "the list again, and twice the stars";
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "interstitial"), 1) << "then on as next does";
}

// Home takes the same detour as next, but ends in the main scene instead of level 2.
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
    ChestRoomManager::I().CostOpenCount(true);  // the player gives the openings up
    // The openings were spent on the manager directly, so the room has to refresh its view before
    // its next button is pressed.
    room->UpdateView();
    Press(*room->_nextButton);
    Step(2);
    EXPECT_EQ(Room(), nullptr);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), SceneShells::MainScene);
    EXPECT_EQ(DB::User->MaxLv(), 2);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "interstitial"), 1) << ::testing::PrintToString(trail);
}

} // namespace
