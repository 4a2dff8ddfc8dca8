/*
 * Follows a skin from being won, through being claimed and selected, to being used, and checks how
 * a level gets its colour. Winning unlocks a skin, owning it may need a further claim, and a
 * selection stays in the manager's cache until UpdateCurrentSkinID commits it. The stored lists
 * hold what the player has, while the events collected in the trail show what the rest of the game
 * is told and in which order. Clearing the account has to reset the stored part and the cached
 * part alike.
 */
#include "tests/game/meta/MetaFixture.h"

#include "game/core/data/DataManager.h"
#include "game/core/events/EventMgr.h"
#include "game/core/util/FixedRandom.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/meta/skins/SkinColoring.h"

#include <memory>
#include <vector>

namespace {

using Ornix::GamePlay::ArrowNode;
using Ornix::GamePlay::Direction;
using Ornix::GamePlay::NodeBase;

class SkinManagerTest : public MetaFixture {
protected:
    // Each event adds one word to the shared trail, so a test can compare a whole sequence; Take
    // reads the trail and empties it for the next step.
    SkinManagerTest() {
        subscriber.Subscribe<UnlockNewSkinEvent>([this](const UnlockNewSkinEvent&) { trail.Add("unlock"); });
        subscriber.Subscribe<RefreshSkinItemEvent>([this](const RefreshSkinItemEvent&) { trail.Add("item"); });
        subscriber.Subscribe<RefreshSkinInfoEvent>([this](const RefreshSkinInfoEvent&) { trail.Add("info"); });
    }
    std::string ColourFor(int level, const std::vector<std::string>& pieceColours, const std::string& named = "") {
        // The level goes in first, because the colour draw depends on it.
        DB::User->CurLv(level);
        // Owns the pieces while the manager works on plain pointers to them; both lists end with
        // this call, and only the colour is returned.
        std::vector<std::unique_ptr<NodeBase>> owned;
        std::vector<NodeBase*> nodes;
        for (std::size_t i = 0; i < pieceColours.size(); ++i) {
            owned.push_back(std::make_unique<ArrowNode>(Ornix::GamePlay::Vector2Int{static_cast<int>(i), 0}, Direction::Up,
                                                        pieceColours[i]));
            nodes.push_back(owned.back().get());
        }
        Manager().SetColorIndex(nodes, Manager().GetCurrentSkinInfo(), named);
        return Manager().CurrentSkinColor();
    }
    Tolvane::EventSystem::EventSubscriber subscriber;
};

TEST_F(SkinManagerTest, the_first_start_owns_and_uses_the_default_skin) {
    EXPECT_EQ(Skins().UnLockSkins.Value(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Skins().AlreadyGetSkins.Value(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Skins().CurrentSkinID(), 1);
    // The skin in use is also reported as a user property, here in the latest line sent.
    EXPECT_EQ(Lines("thinkinganalytics").back()["user_properties"]["Skin"], 1);
    ASSERT_EQ(Manager().SkinInfos().size(), 7u);
    const SkinInfo& info = Manager().GetCurrentSkinInfo();
    EXPECT_EQ(info.ID, 1);
    ASSERT_EQ(info.ColorList.size(), 2u);
    EXPECT_EQ(info.ColorList.begin()->first, "red") << "colours in table order";
    // A lookup by id yields a usable record even for an id the table lacks.
    EXPECT_EQ(Manager().GetSkinInfoByID(42).ID, 1) << "an unknown id answers the first skin";
    EXPECT_EQ(Manager().GetSkinIconByID(2), "Sprites/SkinIcon/Skin2");
}

TEST_F(SkinManagerTest, winning_a_skin_unlocks_it_and_owns_it_unless_claimed_by_video) {
    // Whether winning the skin is enough to own it: 2 is owned at once, 5 waits for its video.
    struct Case {
        const char* name;
        std::int32_t id;
        bool owned;
    };
    for (const Case c : {Case{"owned at once", 2, true}, Case{"claimed by video", 5, false}}) {
        SCOPED_TRACE(c.name);
        // Lowered for each case, so that the check below proves this win raised it and not the one
        // before.
        Skins().NeedShowRedTip(false);
        Manager().UnLockNewSkin(c.id);
        EXPECT_TRUE(Manager().IsUnlocked(c.id));
        EXPECT_EQ(Manager().IsOwned(c.id), c.owned);
        EXPECT_TRUE(Skins().NeedShowRedTip());
        EXPECT_EQ(trail.Take(), std::vector<std::string>{"unlock"});
        // The trail was emptied just above, so any event from the second win would show.
        Manager().UnLockNewSkin(c.id);
        EXPECT_TRUE(trail.lines.empty()) << "a second win changes nothing";
    }
    // Stands for the finished video: it adds ownership and selects the skin, while the skin in use
    // stays the same.
    Manager().GetNewSkin(5);
    EXPECT_TRUE(Manager().IsOwned(5));
    EXPECT_EQ(Manager().CacheSkinID(), 5) << "a claimed skin is selected on the board";
    EXPECT_EQ(trail.Take(), std::vector<std::string>{"item"});
    EXPECT_EQ(Skins().CurrentSkinID(), 1) << "but not used until the board commits";
}

// Nothing selected, a skin not owned, or the current one: the commit changes
// nothing and reports nothing.
TEST_F(SkinManagerTest, the_commit_takes_only_an_owned_selection_other_than_the_current_skin) {
    Manager().UnLockNewSkin(5);  // unlocked, not owned
    trail.Take();
    // The refused choices in turn: nothing selected, a skin unlocked but not owned, one not won at
    // all, and the skin already in use.
    for (const std::int32_t selection : {-1, 5, 4, 1}) {
        SCOPED_TRACE(selection);
        Manager().SetCacheSkinID(selection, false);
        Manager().UpdateCurrentSkinID();
        EXPECT_EQ(Skins().CurrentSkinID(), 1);
        EXPECT_TRUE(trail.lines.empty());
    }
    EXPECT_EQ(CountOf("TileSkin_Use"), 0);

    Manager().UnLockNewSkin(3);
    trail.Take();
    Manager().SetCacheSkinID(3, true);
    Manager().UpdateCurrentSkinID();
    EXPECT_EQ(Skins().CurrentSkinID(), 3);
    // The commit uses up the selection, so a second commit would find nothing to do.
    EXPECT_EQ(Manager().CacheSkinID(), -1);
    // The item refresh comes before the refresh of the skin's details.
    EXPECT_EQ(trail.Take(), (std::vector<std::string>{"item", "info"}));
    EXPECT_EQ(Manager().GetCurrentSkinInfo().ID, 3) << "the cached record follows the change";
    EXPECT_EQ(CountOf("TileSkin_Use"), 1);
    EXPECT_EQ(Lines("thinkinganalytics").back()["user_properties"]["Skin"], 3);
}

TEST_F(SkinManagerTest, a_stored_skin_without_a_row_is_drawn_in_the_default_skin) {
    Skins().CurrentSkinID(99);
    EXPECT_EQ(Manager().GetCurrentSkinInfo().ID, 1);
    base_const::DefaultSkinID = 4;
    // Another id without a row. With the default now 4, the fallback must follow that setting and
    // not simply take the first row.
    Skins().CurrentSkinID(98);
    EXPECT_EQ(Manager().GetCurrentSkinInfo().ID, 4);
}

TEST_F(SkinManagerTest, the_level_colour_is_named_drawn_from_the_free_colours_or_from_all) {
    // A named colour wins outright: no colours are gathered from the pieces, which is why the
    // cache checked next is empty.
    EXPECT_EQ(ColourFor(7, {"red", "red"}, "blue"), "blue") << "named by the level choice";
    EXPECT_TRUE(Manager().SkinColorsCache().empty());
    // Red is taken by a piece, so of the skin's two colours blue alone is left and no draw is
    // needed. The cache then holds the taken colour.
    EXPECT_EQ(ColourFor(7, {"red", ""}), "blue") << "the one colour the pieces leave free";
    EXPECT_EQ(Manager().SkinColorsCache(), std::vector<std::string>{"red"});
    for (const int level : {1, 2, 3, 10, 11}) {
        SCOPED_TRACE(level);
        // Repeats the manager's draw with the same seed, the level number: 0 stands for red, the
        // first colour, and anything else for blue.
        FixedRandom random(level);
        const char* expected = random.Range(0, 2) == 0 ? "red" : "blue";
        EXPECT_EQ(ColourFor(level, {"red", "blue"}), expected) << "every colour taken: drawn from all";
        // With no pieces every colour is free, so the draw covers the same two colours and must
        // end the same way.
        EXPECT_EQ(ColourFor(level, {}), expected) << "the same draw for the same level";
    }
}

// The game scene's colour choice at level build reaches the manager with the current skin.
TEST_F(SkinManagerTest, the_game_scene_colours_levels_through_the_manager_once_installed) {
    // Before the manager is installed, the call goes to a default that leaves the manager's colour
    // alone.
    ISkinColoring::Current().SetColorIndex({}, "blue");
    EXPECT_EQ(Manager().CurrentSkinColor(), "") << "the default seam changes nothing";
    SkinColoring::InstallSeam();
    ISkinColoring::Current().SetColorIndex({}, "blue");
    // Taken out before the check, so that a failure cannot leave it installed for later tests; the
    // colour already sits in the manager.
    ISkinColoring::Install(nullptr);
    EXPECT_EQ(Manager().CurrentSkinColor(), "blue");
}

TEST_F(SkinManagerTest, a_skin_won_again_pays_its_rewards_summed_per_item) {
    const auto rewards = Manager().GetRewardsInfoByID(3);
    // Skin 3 pays two kinds of item: 400 of item 0 and one of item 10.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards.at(0), 400);
    EXPECT_EQ(rewards.at(10), 1);
    EXPECT_EQ(rewards.begin()->first, 0) << "in order of first appearance";
}

TEST_F(SkinManagerTest, clearing_the_account_starts_the_skins_over) {
    Manager().UnLockNewSkin(2);
    Manager().SetCacheSkinID(2, false);
    Manager().UpdateCurrentSkinID();
    // Selected but not committed, so the reset has a pending choice to drop as well as a stored
    // skin.
    Manager().SetCacheSkinID(4, false);
    ASSERT_EQ(Skins().CurrentSkinID(), 2);

    // Resets the stored records first. The event then tells the manager to drop its selection and
    // its cached record, which it must look up again from the new data.
    manager.InitLocalDataAll();
    EventMgr::EmitC<Tolvane::DataCenter::DataManager>("InitLocalDataAll");
    EXPECT_EQ(Skins().CurrentSkinID(), 1);
    EXPECT_EQ(Skins().AlreadyGetSkins.Value(), std::vector<std::int32_t>{1});
    EXPECT_EQ(Manager().CacheSkinID(), -1);
    EXPECT_EQ(Manager().GetCurrentSkinInfo().ID, 1);
}

} // namespace
