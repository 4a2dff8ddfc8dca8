/*
 * Drives the skin board through simulated taps, drags and scrolls, and checks both what its cells
 * show and what the skin manager holds. The fixture opens the dialog, finds the cell that
 * currently displays a given skin id, and taps that cell's button or the close button. A choice
 * passes through two stages: a tap changes the manager's cached id, and closing the board turns
 * that into the current skin. Cases that need more than seven skins extend the shared config
 * tables and call InitData before opening the board.
 */
#include "tests/game/meta/MetaFixture.h"

#include "game/meta/skins/SkinEntrance.h"
#include "game/meta/skins/SkinSystemDialog.h"

#include <string>
#include <vector>

namespace {

class SkinBoardTest : public MetaFixture {
protected:
    // The one second run lets the opening finish, so taps and row lookups that follow meet a
    // settled board.
    SkinSystemDialog& OpenBoard() {
        SkinSystemDialog* board = SkinSystemDialog::Open();
        EXPECT_NE(board, nullptr);
        Run(1);  // opened
        return *board;
    }
    SkinScrollView& List(SkinSystemDialog& board) { return *board._skinScrollView; }
    // The cell showing a skin; none when no row view shows it.
    SkinItemInBoard* CellOf(SkinSystemDialog& board, std::int32_t id) {
        // Row views are pooled, so the search goes through the holders rather than the skins.
        // Inactive rows and cells are skipped, because a hidden one may still carry the id of a
        // skin it showed earlier.
        for (const SkinIvh& holder : List(board).Holders()) {
            if (!holder.Item || !holder.Item->Owner().ActiveSelf()) continue;
            for (const auto& cell : holder.Item->_skinItems)
                if (cell && cell->Owner().ActiveSelf() && cell->Info().ID == id) return cell.Get();
        }
        return nullptr;
    }
    // CellOf may return null, and neither this nor TapCell checks for it, so the id must be on a
    // row that is in view.
    bool InUse(SkinSystemDialog& board, std::int32_t id) { return CellOf(board, id)->_using->ActiveSelf(); }
    void TapCell(SkinSystemDialog& board, std::int32_t id) { TapOn(*CellOf(board, id)->_selectedButton); }
    void Done(SkinSystemDialog& board) {
        TapOn(*board._closeButton);
        Run(1);
    }
};

// Rows hold three cells, so seven skins fill rows 0 and 1 and leave skin 7 alone in row 2. The two
// spare cells still exist there but are inactive.
TEST_F(SkinBoardTest, seven_skins_make_three_rows_and_the_last_shows_one_cell) {
    SkinSystemDialog& board = OpenBoard();
    EXPECT_EQ(board.Owner().Parent(), UIMgr::TopRoot.Get());
    EXPECT_EQ(List(board).Count(), 3);
    SkinItemRootInBoard* last = List(board).ViewOf(2);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->_skinItems.size(), 3u);
    EXPECT_TRUE(last->_skinItems[0]->Owner().ActiveSelf());
    EXPECT_EQ(last->_skinItems[0]->Info().ID, 7);
    EXPECT_FALSE(last->_skinItems[1]->Owner().ActiveSelf());
    EXPECT_FALSE(last->_skinItems[2]->Owner().ActiveSelf());
    EXPECT_TRUE(InUse(board, 1)) << "the selection starts at the current skin";
    EXPECT_FALSE(CellOf(board, 1)->_icon->Grayscale());
    EXPECT_TRUE(CellOf(board, 2)->_icon->Grayscale()) << "locked skins are grey";
    EXPECT_EQ(CellOf(board, 2)->_icon->Sprite(), "Sprites/SkinIcon/Skin2");
}

// Taps choose among owned skins; only the close button makes the choice the
// current skin, and a close without a change reports nothing.
TEST_F(SkinBoardTest, an_owned_skin_is_chosen_by_tap_and_committed_by_the_close_button) {
    Manager().UnLockNewSkin(2);
    SkinSystemDialog& board = OpenBoard();
    TapCell(board, 4);  // locked
    EXPECT_TRUE(InUse(board, 1));
    EXPECT_EQ(Manager().CacheSkinID(), 1);
    // The tap moves the mark and the cached id, while the current skin stays 1 until Done.
    TapCell(board, 2);
    EXPECT_TRUE(InUse(board, 2));
    EXPECT_FALSE(InUse(board, 1)) << "every cell redraws";
    EXPECT_EQ(Skins().CurrentSkinID(), 1) << "not committed yet";

    // The dialog goes away during Done, so a Ref is taken first; it turns false once the object is
    // gone, whereas the plain reference could no longer be used.
    const pk::Ref<SkinSystemDialog> ref(board);
    Done(board);
    EXPECT_FALSE(ref) << "closed";
    EXPECT_EQ(Skins().CurrentSkinID(), 2);
    EXPECT_EQ(CountOf("TileSkin_Use"), 1);

    Done(OpenBoard());
    EXPECT_EQ(CountOf("TileSkin_Use"), 1) << "closing again without a change sends nothing";
    EXPECT_EQ(Skins().CurrentSkinID(), 2);
}

TEST_F(SkinBoardTest, a_won_video_skin_is_claimed_on_the_board_and_used_only_after_the_close) {
    struct Case {
        const char* name;
        const char* close;
        bool owned;
    };
    // Both passes share one fixture and its manager, so the failed video has to come first: after
    // the watched one skin 5 is owned, and the "not owned" checks could not hold.
    for (const Case c : {Case{"video closed early", "fail", false}, Case{"video watched", "succ", true}}) {
        SCOPED_TRACE(c.name);
        settings.rewarded.close = c.close;
        StartJava();
        AdManager::I().Initialize();
        // Unlocking skin 5 clears its grey icon and brings up its video button, but ownership
        // comes only from the watched video.
        Manager().UnLockNewSkin(5);
        SkinSystemDialog& board = OpenBoard();
        SkinItemInBoard* cell = CellOf(board, 5);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->_icon->Grayscale()) << "unlocked";
        ASSERT_TRUE(cell->_adButton->Owner().ActiveSelf());
        EXPECT_FALSE(CellOf(board, 6)->_adButton->Owner().ActiveSelf()) << "no video for a locked skin";
        EXPECT_FALSE(CellOf(board, 2)->_adButton->Owner().ActiveSelf());
        TapCell(board, 5);
        EXPECT_TRUE(InUse(board, 1)) << "not owned: not chosen";

        TapOn(*cell->_adButton);
        Run(3);
        EXPECT_EQ(Manager().IsOwned(5), c.owned);
        EXPECT_EQ(InUse(board, 5), c.owned);
        EXPECT_EQ(cell->_adButton->Owner().ActiveSelf(), !c.owned);
        EXPECT_EQ(Skins().CurrentSkinID(), 1);
        Done(board);
        EXPECT_EQ(Skins().CurrentSkinID(), c.owned ? 5 : 1);
    }
    // Read after the loop, so the last event is the one from the watched video in the second pass.
    const auto get = Last("thinkinganalytics", "Item_Get");
    ASSERT_FALSE(get.is_null());
    EXPECT_EQ(get["properties"]["ItemType"], "Skin");
    EXPECT_EQ(get["properties"]["Type"], "AdGetSkin");
    EXPECT_EQ(get["properties"]["GameType"], "Normal");
}

// Twenty skins: seven rows, five row views, each handed the row that
// scrolls to its place.
TEST_F(SkinBoardTest, the_list_reuses_its_row_views_as_it_scrolls) {
    // Ids 8 to 20 borrow skin 1's detail row, and their colour rows take keys 108 to 120. InitData
    // then has to run so that the manager and the board count twenty skins.
    for (int id = 8; id <= 20; ++id) {
        ConfigManager::cfgSkinDetail[id] = ConfigManager::cfgSkinDetail[1];
        ConfigManager::cfgSkinColor[100 + id] = cfgSkinColor{id, "red", "#E74C3C"};
    }
    Manager().InitData();
    SkinSystemDialog& board = OpenBoard();
    EXPECT_EQ(List(board).Count(), 7);
    EXPECT_EQ(List(board).Holders().size(), 5u);
    EXPECT_EQ(List(board).ViewOf(6), nullptr);

    pk::SceneObject& content = *List(board).Parameters.content;
    // One row is 236 units high, so this moves the content up three rows, 708 units. Row 6 then
    // takes over a pooled view; it starts at skin 6 * 3 + 1 = 19 and has one cell to spare.
    pk::RectTransform::Of(content).SetAnchoredPosition({0, 236 * 3});
    Frame();
    EXPECT_EQ(List(board).ViewOf(2), nullptr) << "scrolled away";
    SkinItemRootInBoard* last = List(board).ViewOf(6);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->_skinItems[0]->Info().ID, 19);
    EXPECT_EQ(last->_skinItems[1]->Info().ID, 20);
    EXPECT_FALSE(last->_skinItems[2]->Owner().ActiveSelf());
    EXPECT_NEAR(ScreenOf(last->Owner()).y, ScreenOf(List(board).ViewOf(5)->Owner()).y - 236, 0.5f);
}

// A drag that starts on a cell moves the list and chooses nothing.
TEST_F(SkinBoardTest, a_drag_over_the_cells_scrolls_and_chooses_nothing) {
    for (int id = 8; id <= 20; ++id) {
        ConfigManager::cfgSkinDetail[id] = ConfigManager::cfgSkinDetail[1];
        ConfigManager::cfgSkinColor[100 + id] = cfgSkinColor{id, "red", "#E74C3C"};
    }
    Manager().InitData();
    // Skin 2 must be choosable here. On a locked skin a stray tap would change nothing and the
    // test could not tell it from a drag.
    Manager().UnLockNewSkin(2);
    SkinSystemDialog& board = OpenBoard();
    const pk::Vector2 from = ScreenOf(CellOf(board, 2)->Owner());
    events.Post({pk::PointerPhase::Down, pk::kMousePointer, from});
    Frame();
    // Six moves of 50 units make 300 in all, one per frame, so the list sees a gradual drag and
    // not a single jump.
    for (int step = 1; step <= 6; ++step) {
        events.Post({pk::PointerPhase::Move, pk::kMousePointer, {from.x, from.y + 50.0f * static_cast<float>(step)}});
        Frame(0.02);
    }
    events.Post({pk::PointerPhase::Up, pk::kMousePointer, {from.x, from.y + 300}});
    Run(1);
    EXPECT_GT(pk::RectTransform::Of(*List(board).Parameters.content).AnchoredPosition().y, 200.0f);
    EXPECT_EQ(Manager().CacheSkinID(), 1) << "the drag was no tap";
    EXPECT_NE(List(board).ViewOf(4), nullptr) << "rows further down came into view";
}

TEST_F(SkinBoardTest, the_skin_button_lights_on_a_win_and_goes_out_for_good_when_pressed) {
    // Built as a template, so the button wakes with its fields set.
    engine.Templates().Register("Test/SkinEntrance", [](pk::SceneObject& o) {
        pk::RectTransform::Of(o).SetSizeDelta({120, 120});
        o.AddComponent<pk::Image>();
        pk::SceneObject& red = o.GetEngine().CreateObject("RedPoint", &o);
        auto& entrance = o.AddComponent<SkinEntrance>();
        entrance._mButton = pk::Ref<MButton>(o.AddComponent<MButton>());
        entrance._redPoint = pk::Ref<pk::SceneObject>(red);
    });
    pk::SceneObject& o = *engine.Instantiate("Test/SkinEntrance", roots.mainRoot);
    pk::SceneObject& dot = *o.Find("RedPoint");
    Frame();
    EXPECT_FALSE(dot.ActiveSelf());

    // The dot lights within the unlock call itself, with no frame in between. Pressing the button
    // opens the board and also clears the manager's red tip flag, which keeps the dot from coming
    // back.
    Manager().UnLockNewSkin(2);
    EXPECT_TRUE(dot.ActiveSelf());
    TapOn(o);
    EXPECT_NE(Open<SkinSystemDialog>(), nullptr);
    EXPECT_FALSE(dot.ActiveSelf());
    EXPECT_FALSE(Skins().NeedShowRedTip());
}

} // namespace
