/*
 * Tests how the reward dialog pays its gold and how the bar that picks the video multiplier
 * behaves. The bag is paid on opening and again when a video succeeds, while the number on screen
 * lags behind and catches up as the coins land. The cases therefore compare Gold(), the real
 * balance, with ShownGold(), the displayed one. The second fixture builds the bar without the
 * dialog, so that its cells and sweep can be checked against exact positions.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/gameplay/dialogs/victory/LeftRightMoveAdsCtl.h"
#include "game/meta/special/SpecialBlockRewardDialog.h"
#include "game/player/DB.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The reward dialog over the frame, with the simulated mediation behind the
// video button (ready; a video closes after 2 s with the status set here).
class SpecialBlockDialogTest : public ServicesFixture {
protected:
    SpecialBlockDialogTest() {
        SpecialBlockRewardDialog::RegisterTemplate(engine.Templates());
        DB::Bag->Modify(PropID::Money, 100, "Test");
    }
    // The video's outcome is set before the ads start, and half a second passes so that a video is
    // ready. The last run lets the opening finish before buttons are tapped.
    void Open(int gold, const char* videoClose = "succ") {
        settings.rewarded.close = videoClose;
        StartJava();
        AdManager::I().Initialize();
        Run(0.5);
        dialog = SpecialBlockRewardDialog::Create(gold, nullptr);
        ASSERT_NE(dialog, nullptr);
        Run(1);
    }
    int Gold() const { return DB::Bag->GetProp(PropID::Money); }
    static pk::Vector2 ScreenOf(pk::Component& c) {
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the button.
        const auto corners = pk::RectTransform::Of(c.Owner()).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // The dialog itself is one child of the root, hence the minus one; the rest are coins in
    // flight.
    int Flyers() const { return ChildrenOf(UIMgr::TopRoot.Get()) - 1; }
    // The gold shown while the coins land, frame by frame, until the dialog is gone.
    std::set<int> Landing(pk::Ref<SpecialBlockRewardDialog> live) {
        std::set<int> shown;
        // At most 400 frames of 0.01 s, so 4 s. The dialog may be destroyed inside Frame, so the
        // Ref is tested again before it is read. The set is ordered, which lets callers take the
        // final amount from its last element.
        for (int i = 0; i < 400 && live.Get() && !live->IsClosing(); ++i) {
            Frame(0.01);
            if (live.Get()) shown.insert(live->ShownGold());
        }
        return shown;
    }

    SpecialBlockRewardDialog* dialog = nullptr;
};

TEST_F(SpecialBlockDialogTest, the_gold_is_paid_on_opening_and_the_get_button_flies_ten_coins_of_two) {
    Open(20);
    EXPECT_EQ(Gold(), 120) << "paid before any button";
    EXPECT_EQ(dialog->ShownGold(), 100);
    const pk::Ref<SpecialBlockRewardDialog> live(*dialog);
    // A very short run after the tap, so that all ten coins are still in the air when they are
    // counted. 20 gold in coins of 2 makes ten, and the shown gold climbs from 100 to 120 in even
    // steps.
    Tap(ScreenOf(*dialog->getBtn.Get()), 0.01);
    EXPECT_EQ(Flyers(), 10);
    EXPECT_FALSE(dialog->getBtn->interactable());
    EXPECT_FALSE(dialog->adMultipleBtn->interactable());
    const std::set<int> shown = Landing(live);
    for (int value : shown) EXPECT_EQ((value - 100) % 2, 0) << value;
    EXPECT_EQ(*shown.rbegin(), 120);
    EXPECT_EQ(Gold(), 120) << "the flight grants nothing";
    Run(1);
    EXPECT_EQ(live.Get(), nullptr);
}

TEST_F(SpecialBlockDialogTest, a_video_at_x3_pays_sixty_in_all_and_flies_thirty_coins_of_two) {
    Open(20);
    ::LeftRightMoveAdsCtl& bar = *dialog->LeftRightMoveAdsCtl.Get();
    EXPECT_TRUE(bar.Sweeping());
    // The sweep reports a multiple on each frame, which would overwrite the 3 set here, so it is
    // stopped first.
    bar.SetStop();
    bar.CallBack(3);
    EXPECT_EQ(dialog->adMultipleCountTexT->GetText(), "60");
    const pk::Ref<SpecialBlockRewardDialog> live(*dialog);
    Tap(ScreenOf(*dialog->adMultipleBtn.Get()));
    EXPECT_EQ(Gold(), 120) << "nothing more before the video pays";
    // Just past the 2 s a video lasts. 20 * 3 = 60 in all, of which 20 was paid on opening, so 40
    // is added: 120 becomes 160. The 60 gold flies as 30 coins of 2.
    Run(2.05, 0.05);
    EXPECT_EQ(Gold(), 160);
    EXPECT_EQ(Flyers(), 30);
    const std::set<int> shown = Landing(live);
    EXPECT_EQ(*shown.rbegin(), 160);
    EXPECT_EQ(Gold(), 160);
}

TEST_F(SpecialBlockDialogTest, a_failed_video_keeps_the_gold_and_gives_both_buttons_back) {
    Open(20, "fail");
    Tap(ScreenOf(*dialog->adMultipleBtn.Get()));
    EXPECT_FALSE(dialog->getBtn->interactable());
    Run(2.5);
    ASSERT_NE(UIMgr::Count(), 0);
    EXPECT_EQ(Gold(), 120);
    EXPECT_TRUE(dialog->getBtn->interactable()) << "the player can still take the gold";
    EXPECT_TRUE(dialog->adMultipleBtn->interactable());
    // The bar stays where the tap stopped it, even though both buttons work again.
    EXPECT_FALSE(dialog->LeftRightMoveAdsCtl->Sweeping());
    const pk::Ref<SpecialBlockRewardDialog> live(*dialog);
    Tap(ScreenOf(*dialog->getBtn.Get()), 0.01);
    EXPECT_EQ(*Landing(live).rbegin(), 120);
}

TEST_F(SpecialBlockDialogTest, a_multiplier_below_one_pays_the_plain_amount) {
    Open(20);
    dialog->LeftRightMoveAdsCtl->SetStop();
    // Half of 20 would be 10, less than the 20 already paid. The total stays at 120: nothing is
    // added and nothing is taken back.
    dialog->LeftRightMoveAdsCtl->CallBack(0.5f);
    const pk::Ref<SpecialBlockRewardDialog> live(*dialog);
    Tap(ScreenOf(*dialog->adMultipleBtn.Get()));
    Run(2.05, 0.05);
    EXPECT_EQ(Gold(), 120);
    EXPECT_EQ(*Landing(live).rbegin(), 120);
}

TEST_F(SpecialBlockDialogTest, no_dialog_for_nothing_to_pay) {
    for (int gold : {0, -5}) {
        // Zero and negative amounts are refused before anything happens: no entry in the UI stack
        // and no change to the bag.
        EXPECT_EQ(SpecialBlockRewardDialog::Create(gold, nullptr), nullptr) << gold;
        EXPECT_EQ(UIMgr::Count(), 0);
        EXPECT_EQ(Gold(), 100);
    }
}

// The bar alone: seven cells of 10 units with a gap after the third.
class MultiplierBarTest : public ServicesFixture {
protected:
    MultiplierBarTest() {
        pk::SceneObject& o = engine.CreateObject("Bar", UIMgr::TopRoot.Get());
        arrow = &engine.CreateObject("Arrow", &o);
        pk::RectTransform::Of(*arrow);
        bar = &o.AddComponent<LeftRightMoveAdsCtl>();
        float x = 0;
        for (int i = 0; i < 7; ++i) {
            bar->lattices.push_back({bar->_ayMultiple[static_cast<std::size_t>(i)], x, x + 10, {}});
            // The third cell ends at 30 and the fourth starts at 34, which leaves a gap of 4.
            x += i == 2 ? 14 : 10;
        }
        bar->arrowTra = pk::Ref<pk::SceneObject>(*arrow);
    }
    void At(float x) { pk::RectTransform::Of(*arrow).SetAnchoredPosition({x, 0}); }

    pk::SceneObject* arrow = nullptr;
    LeftRightMoveAdsCtl* bar = nullptr;
};

// A shared edge goes to the earlier cell, so x 10 gives 2. In the gap, 31 is 1 from the cell
// ending at 30 and gives 4, while 33 is 1 from the cell starting at 34 and gives 5. Beyond either
// end the outermost cell counts.
TEST_F(MultiplierBarTest, the_cell_under_the_arrow_and_the_nearer_one_in_a_gap) {
    struct Case {
        float x;
        int multiple;
    };
    // Cells: 2 [0,10] 3 [10,20] 4 [20,30] gap 5 [34,44] 4 [44,54] 3 [54,64] 2 [64,74].
    for (const Case& c : {Case{0, 2}, Case{10, 2}, Case{15, 3}, Case{31, 4}, Case{33, 5}, Case{40, 5}, Case{74, 2},
                          Case{90, 2}, Case{-5, 2}}) {
        At(c.x);
        EXPECT_EQ(bar->GetMultiple(), c.multiple) << "x " << c.x;
    }
}

TEST_F(MultiplierBarTest, the_sweep_goes_out_and_back_in_three_seconds_reporting_every_frame) {
    std::vector<int> reported;
    bar->CallBack = [&](int m) { reported.push_back(m); };
    Frame(0.01);  // starts
    const auto x = [&] { return pk::RectTransform::Of(*arrow).AnchoredPosition().x; };
    Run(1.5, 0.05);
    EXPECT_NEAR(x(), 74, 0.5);
    Run(1.5, 0.05);
    EXPECT_NEAR(x(), 0, 0.5);
    // One starting frame plus 30 steps out and 30 back, 0.05 s each. The count staying at 61 later
    // shows that a stopped bar no longer reports.
    EXPECT_EQ(reported.size(), 61u);
    bar->SetStop();
    const float stopped = x();
    Run(1, 0.05);
    EXPECT_EQ(x(), stopped);
    EXPECT_EQ(reported.size(), 61u);
}

} // namespace
