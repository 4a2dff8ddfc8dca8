#include "EndOfLevelFixture.h"

#include "game/core/config/level_const.h"
#include "game/gameplay/control/PropControl.h"
#include "game/gameplay/dialogs/prop/GamePropNotEnoughDialog.h"
#include "game/gameplay/hud/PropView.h"
#include "game/gameplay/model/Level.h"
#include "game/ui/controls/MText.h"
#include "game/ui/effects/UIGrayscaleImage.h"
#include "game/ui/frame/TipDialog.h"

#include <stdexcept>

namespace {

using GameScene_Prop::GamePropNotEnoughDialog;
using GameScene_Prop::PropViewExtend;

// Hammer unlocks on level 5 and Back on level 6 here; one hammer and one
// back in the bag unless a test says otherwise.
class PropsTest : public EndOfLevelFixture {
protected:
    // Runs before the test body, so both thresholds are in place when Enter builds the widgets.
    PropsTest() {
        level_const::UnlockHammerPropLevel = 5;
        level_const::UnlockBackPropLevel = 6;
    }
    PropViewExtend& Hammer() const { return *GM().GetGameView()->hammerView; }
    PropViewExtend& Back() const { return *GM().GetGameView()->backView; }
    GameScene_Main::PropControl& Props() const { return GM().GetPropControl(); }
    int Count(PropID id) const { return DB::Bag->GetProp(id); }
    // A null reference and an object under an inactive parent both count as not shown.
    static bool Shown(const pk::Ref<pk::SceneObject>& o) { return o && o->ActiveInHierarchy(); }
    // An empty cell inside the board.
    Vector2Int EmptyCell() const {
        // Goes row by row over 12 by 12 cells. If none is empty the result is (-1, -1), so callers
        // check that x is not negative before using it.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if (!Board().GetNode({x, y})) return {x, y};
        return {-1, -1};
    }
};

TEST_F(PropsTest, below_its_level_a_prop_is_locked_and_shows_the_unlock_level) {
    Enter(3);
    EXPECT_TRUE(Hammer().IsLocked);
    EXPECT_TRUE(Shown(Hammer().lockNodeObj));
    EXPECT_FALSE(Shown(Hammer().unLockNodeObj));
    EXPECT_EQ(Hammer().levelTex->GetText(), "Lv.5");
    EXPECT_TRUE(Hammer().propIcon->Grayscale());
    TapObject(Hammer().Owner());
    EXPECT_FALSE(GM().HammerActivated);
}

TEST_F(PropsTest, on_its_level_back_is_free_once_then_taken_from_the_bag) {
    DB::Bag->SetProp(PropID::Back, 1);
    Enter(6);
    EXPECT_TRUE(Back().IsFree);
    EXPECT_TRUE(Shown(Back().freeNodeObj));
    EXPECT_TRUE(Back().IsStoppedUse) << "nothing to undo at the start";
    // With no recorded move the tap does nothing, so the bag still holds its one Back.
    TapObject(Back().Owner());
    EXPECT_EQ(Count(PropID::Back), 1);

    Ornix::GamePlay::NodeBase* piece = Movable();
    ASSERT_NE(piece, nullptr);
    const std::size_t pieces = Board().Nodes().size();
    TapCell(piece->Index());
    Run(0.5);
    EXPECT_FALSE(Back().IsStoppedUse) << "a recorded move makes Back usable";
    TapObject(Back().Owner());
    Run(0.5);
    EXPECT_EQ(Board().Nodes().size(), pieces) << "the move was undone";
    EXPECT_EQ(Count(PropID::Back), 1) << "the free use takes nothing from the bag";
    EXPECT_FALSE(Back().IsFree);
    // The use counter includes the free use while the bag does not: the counter goes 1, 2 as the
    // bag goes 1, 0.
    EXPECT_EQ(Props().PropUseCount().at(PropID::Back), 1);

    // A new move is needed here, since the first one has already been undone.
    TapCell(Movable()->Index());
    Run(0.5);
    TapObject(Back().Owner());
    Run(0.5);
    EXPECT_EQ(Count(PropID::Back), 0) << "the next use comes from the bag";
    EXPECT_EQ(Props().PropUseCount().at(PropID::Back), 2);
    EXPECT_TRUE(Shown(Back().addNodeObj)) << "none left: the plus sign offers more";
}

TEST_F(PropsTest, a_rebuilt_level_gives_the_free_use_again) {
    Enter(6);
    TapCell(Movable()->Index());
    Run(0.5);
    TapObject(Back().Owner());
    ASSERT_FALSE(Back().IsFree);
    // The rebuild both restores the free use and empties the use counter.
    GM().Reset();
    EXPECT_TRUE(Back().IsFree);
    EXPECT_TRUE(Props().PropUseCount().empty());
}

TEST_F(PropsTest, the_hammer_removes_the_tapped_piece_and_is_consumed) {
    DB::Bag->SetProp(PropID::Hammer, 2);
    Enter(7);
    TapObject(Hammer().Owner());
    ASSERT_TRUE(GM().HammerActivated);
    // Both the cell and the piece count are read before the tap, since the hit may destroy the
    // piece.
    Ornix::GamePlay::NodeBase* piece = Board().Nodes().front();
    const Vector2Int cell = piece->Index();
    const std::size_t pieces = Board().Nodes().size();
    TapCell(cell);
    Run(0.5);
    EXPECT_FALSE(GM().HammerActivated);
    // Asks only for fewer pieces, not for exactly one fewer.
    EXPECT_LT(Board().Nodes().size(), pieces);
    EXPECT_EQ(Count(PropID::Hammer), 1);
    EXPECT_EQ(Props().PropUseCount().at(PropID::Hammer), 1);
}

TEST_F(PropsTest, hammer_mode_on_an_empty_cell_removes_nothing_and_ends) {
    DB::Bag->SetProp(PropID::Hammer, 2);
    Enter(7);
    TapObject(Hammer().Owner());
    ASSERT_TRUE(GM().HammerActivated);
    const Vector2Int empty = EmptyCell();
    ASSERT_GE(empty.x, 0);
    const std::size_t pieces = Board().Nodes().size();
    // Passes the cell straight to the manager instead of going through a screen tap.
    GM().OnNodeClick(empty);
    EXPECT_FALSE(GM().HammerActivated);
    EXPECT_EQ(Board().Nodes().size(), pieces);
    EXPECT_EQ(Count(PropID::Hammer), 2);
}

TEST_F(PropsTest, a_second_hammer_click_turns_the_mode_off_and_a_rebuild_ends_it) {
    DB::Bag->SetProp(PropID::Hammer, 2);
    Enter(7);
    Props()._Use(PropID::Hammer);
    ASSERT_TRUE(GM().HammerActivated);
    // The same call toggles: the first turns the mode on, the second turns it off, and both
    // hammers stay in the bag because no piece was hit.
    Props()._Use(PropID::Hammer);
    EXPECT_FALSE(GM().HammerActivated);
    EXPECT_EQ(Count(PropID::Hammer), 2);

    Props()._Use(PropID::Hammer);
    // The pointer is used again after Reset, so the overlay has to be an object that outlives the
    // rebuild.
    pk::SceneObject* overlay = GM().GetGameView()->Owner().Find("HammerActivation/HammerView");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ActiveSelf());
    GM().Reset();
    EXPECT_FALSE(GM().HammerActivated);
    EXPECT_FALSE(overlay->ActiveSelf()) << "the overlay goes with the mode";
}

// Back is the widget with a cooling mask.
TEST_F(PropsTest, a_cooling_prop_ignores_clicks_until_its_time_has_run) {
    DB::Bag->SetProp(PropID::Back, 2);
    Enter(7);
    TapCell(Movable()->Index());
    Run(0.5);
    ASSERT_FALSE(Back().IsStoppedUse);
    ASSERT_TRUE(Back().Cooling(1));
    TapObject(Back().Owner());
    EXPECT_EQ(Count(PropID::Back), 2) << "a click while cooling";
    Run(0.9);
    EXPECT_TRUE(Back().IsCooling);
    TapObject(Back().Owner());
    EXPECT_EQ(Count(PropID::Back), 2) << "a click late in the cooling";
    Run(0.1);
    EXPECT_FALSE(Back().IsCooling);
    TapObject(Back().Owner());
    EXPECT_EQ(Count(PropID::Back), 1) << "a click once the second has run undoes the move";
}

TEST_F(PropsTest, none_left_with_a_price_opens_the_buy_dialog_and_pauses_until_it_closes) {
    DB::Bag->SetProp(PropID::Hammer, 0);
    Enter(7);
    TapObject(Hammer().Owner());
    Run(0.5);
    auto* dialog = Open<GamePropNotEnoughDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Owner().Parent(), UIMgr::SuperRoot.Get());
    // Opening the dialog puts the game into Waiting; it returns to Playing once the dialog has
    // closed after the purchase.
    EXPECT_EQ(GM().Status(), GameStatus::Waiting);
    EXPECT_FALSE(GM().HammerActivated);

    // Bought for gold: the count arrives and play goes on.
    const auto& price = level_const::PropGoldBuyData.at(static_cast<int>(PropID::Hammer));
    // The first entry of the price is the gold to pay and the second is the number of props
    // received. The player gets exactly the cost, so the gold must end at 0.
    DB::Bag->Money(price[0]);
    dialog->ClickGold(*dialog->goldButton);
    Run(1);
    EXPECT_EQ(Open<GamePropNotEnoughDialog>(), nullptr);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_EQ(Count(PropID::Hammer), price[1]);
    EXPECT_EQ(DB::Bag->Money(), 0);
}

TEST_F(PropsTest, none_left_without_a_price_shows_the_tip_and_play_goes_on) {
    DB::Bag->SetProp(PropID::Hammer, 0);
    // Erasing the price row takes away the purchase, so the tap falls back to the tip and the
    // status never stays in Waiting.
    level_const::PropGoldBuyData.erase(static_cast<int>(PropID::Hammer));
    Enter(7);
    TapObject(Hammer().Owner());
    Run(0.5);
    EXPECT_EQ(Open<GamePropNotEnoughDialog>(), nullptr);
    EXPECT_NE(Open<TipDialog>(), nullptr);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
}

TEST_F(PropsTest, props_act_only_while_playing_and_only_hammer_and_back_exist) {
    DB::Bag->SetProp(PropID::Hammer, 2);
    Enter(7);
    EventMgr::Emit(GameManager::PauseKey, true, std::string("Pause"));
    Props()._Use(PropID::Hammer);
    EXPECT_FALSE(GM().HammerActivated);
    // A prop id without a registered behaviour raises an exception instead of being ignored.
    EXPECT_THROW(Props().UseProp(PropID::Money), std::out_of_range);
}

} // namespace

namespace {

TEST_F(PropsTest, a_back_widget_without_a_mask_stays_clickable_and_an_empty_undo_consumes_nothing) {
    Enter(6);
    // The reference is cleared before Reset so that the rebuild refreshes the widget without a
    // mask. Unlike the normal widget, it then does not report itself as stopped when there is
    // nothing to undo, and the tap reaches the undo itself.
    Back().coolingMaskImg = {};
    GM().Reset();
    EXPECT_FALSE(Back().IsStoppedUse);
    const int count = Count(PropID::Back);
    TapObject(Back().Owner());
    EXPECT_TRUE(Back().IsFree) << "nothing was undone, so the free use is kept";
    EXPECT_EQ(Count(PropID::Back), count);
    EXPECT_TRUE(Props().PropUseCount().empty());
}

} // namespace
