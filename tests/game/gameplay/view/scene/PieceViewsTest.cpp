// The piece views in the game scene: every kind follows its gameplay events
// on the virtual clock, every skin's template draws every colour key, and
// the views' own repairs hold.
#include "tests/game/gameplay/scene/GameSceneFixture.h"

#include "game/core/config/base_const.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/guidance/HintStageChangeEvent.h"
#include "game/gameplay/guidance/LevelTutorials.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "game/gameplay/model/SawNode.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"
#include "game/gameplay/view/ArrowNodeView.h"
#include "game/gameplay/view/ArrowSkinVariants.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceParts.h"
#include "game/gameplay/view/PieceSkinSource.h"
#include "game/gameplay/view/PieceTemplates.h"
#include "game/gameplay/view/PieceViewEvents.h"
#include "game/gameplay/view/StrangeNodeView.h"
#include "game/gameplay/view/WheelNodeView.h"
#include "game/meta/skins/SkinColoring.h"
#include "game/meta/skins/SkinEvents.h"
#include "game/meta/skins/SkinManager.h"
#include "platform/engine/Log.h"
#include "platform/render/SkeletonData.h"
#include "platform/render/TrailRenderer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

namespace {

using namespace Ornix::GamePlay;

// Adds the skin catalogue and the colouring hook to the scene fixture, with lookups from a board
// node to its view. Most checks compare two things: where a view stands and which cell its node
// reports. A typical test enters a board, taps a cell, lets time run, checks, then undoes the step
// and checks again.
class PieceViewsTest : public GameSceneFixture {
protected:
    PieceViewsTest() {
        SkinManager::I().InitData();
        SkinColoring::InstallSeam();
    }
    // The manager and the installed colouring are reached through statics, so both are taken down
    // here or they would carry over into the next test. They go in the reverse order of their
    // setup.
    ~PieceViewsTest() override {
        ISkinColoring::Install(nullptr);
        SkinManager::Dispose();
    }

    // Guidance boxes would pause the first boards of each piece kind.
    void EnterQuietly(int level, int skin = 1) {
        // The skin is chosen before the board is entered, so the views are built in it and need no
        // refresh.
        DB::Skin->CurrentSkinID(skin);
        DB::User->IsShowWheelGuidence(true);
        DB::User->IsShowStrangeGuidence(true);
        DB::User->IsShowStepGuidence(true);
        DB::User->IsShowSawGuidence(true);
        DB::User->IsShowObstacleGuidence(true);
        Enter(level);
        // An ASSERT inside a helper leaves only the helper. The failure is recorded, but the
        // calling test carries on with its next line.
        ASSERT_EQ(GM().Status(), GameStatus::Playing);
    }

    // Walks the nodes in board order and returns the first view of kind T. A node without a view
    // is passed over, since a dynamic_cast of null gives null. Callers must expect null when the
    // level has no such piece.
    template <class T>
    T* First() const {
        for (NodeBase* node : Board().Nodes())
            if (auto* view = dynamic_cast<T*>(View().FindView(node))) return view;
        return nullptr;
    }
    // Dereferences the found view without a check, so the node must have one. Code that can't be
    // sure calls FindView itself.
    NodeViewBase& ViewOf(const NodeBase* node) const { return *View().FindView(node); }
    pk::Vector3 Local(const NodeBase* node) const { return ViewOf(node).Transform()->LocalPosition(); }
    // Follows the node's present index, so after a move this is the new cell. A test that needs
    // the old place has to save it before the tap.
    pk::Vector3 CellOf(const NodeBase* node) const { return View().GetNodePositionLocal(node->Index()); }
    // Compares x and y only; a difference in z, the drawing depth, does not count.
    static bool Near(pk::Vector3 a, pk::Vector3 b, float e = 1e-3f) {
        return std::abs(a.x - b.x) < e && std::abs(a.y - b.y) < e;
    }
    // Takes back one step and returns false when Revert did nothing, which lets a caller loop
    // until the stack is used up.
    bool Undo() { return Board().GetOperationStack().Revert(); }
    // The first arrow of the board whose tap lets it leave.
    ArrowNode* FreeArrow() const {
        for (NodeBase* node : Board().Nodes())
            if (node->Type() == NodeType::Arrow && !node->Blocked()) {
                // Only the returned flag matters here: false means there is no next node in the
                // arrow's direction. The variable is there because the call needs somewhere to
                // write.
                Vector2Int next;
                if (!Board().GetNextNode(node->Index(), static_cast<ArrowNode*>(node)->Direction(), next))
                    return static_cast<ArrowNode*>(node);
            }
        return nullptr;
    }
    // Every textured quad and strip of the last frame names a sprite file.
    std::set<std::string> MissingTextures() const {
        std::set<std::string> missing;
        // Reads the last drawn frame, so a test has to run a frame after its change before asking.
        const pk::DrawList& list = backend.LastFrame();
        for (const pk::DrawEntry& e : list.Entries()) {
            const std::string_view texture = list.TextureOf(e);
            // Entries with an empty name have no texture and are skipped. The set lists a missing
            // sprite once, however many entries use it.
            if (!texture.empty() && !pk::Resources::Resolve(texture, ".svg")) missing.insert(std::string(texture));
        }
        return missing;
    }
};

TEST_F(PieceViewsTest, an_arrow_flies_off_with_its_trail_hides_and_an_undo_brings_it_back_to_its_cell) {
    EnterQuietly(1);
    ArrowNode* arrow = FreeArrow();
    ASSERT_NE(arrow, nullptr);
    auto& view = static_cast<ArrowNodeView&>(ViewOf(arrow));
    // Saved before the tap, because the flight is measured from the place where the arrow started.
    const pk::Vector3 cell = CellOf(arrow);
    TapCell(arrow->Index());
    // A tenth of a second catches the arrow in mid-flight, while the trail is still emitting. The
    // x checks rely on the free arrow of this level leaving to the right.
    Run(0.1);
    auto* skin = dynamic_cast<TrailArrowSkin*>(view.ArrowSkin());
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->TrailObject(), nullptr);
    EXPECT_TRUE(skin->TrailObject()->GetComponent<pk::TrailRenderer>()->Emitting());
    EXPECT_GT(Local(arrow).x, cell.x);
    // Brings the time since the tap to 0.6 s, past the end of the flight: the view has covered the
    // whole distance and has been switched off.
    Run(0.5);
    EXPECT_NEAR(Local(arrow).x, cell.x + ArrowNodeView::FlyOutDistance, 1e-3f);
    EXPECT_FALSE(view.SceneObject()->ActiveSelf());

    ASSERT_TRUE(Undo());
    // Visibility and scale must be back as soon as the undo returns, before any time runs. Only
    // the position takes time, and 0.31 s covers the slide home.
    EXPECT_TRUE(view.SceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(view.Transform()->LocalScale().x, 1);
    Run(0.31);
    EXPECT_TRUE(Near(Local(arrow), cell));
}

TEST_F(PieceViewsTest, a_blocked_tap_shakes_the_arrow_and_it_ends_on_its_cell) {
    EnterQuietly(1);
    NodeBase* back = Board().GetNode({0, 0});  // behind two arrows
    const pk::Vector3 cell = CellOf(back);
    TapCell({0, 0});
    // A very short step, so that the check falls inside the shake, while the arrow is pushed off
    // its cell.
    Run(0.03);
    EXPECT_TRUE(ViewOf(back).IsShaking());
    EXPECT_GT(Local(back).x, cell.x);
    Run(0.4);
    // Looks at the whole board and not just the tapped arrow, so a neighbour left off its cell by
    // the shake would fail too.
    for (NodeBase* node : Board().Nodes()) EXPECT_TRUE(Near(Local(node), CellOf(node)));
}

TEST_F(PieceViewsTest, a_wheel_turn_waits_turns_its_arms_a_quarter_and_an_undo_turns_them_back) {
    // LevelPlaying turns the number of a level file into the level that plays it. The check for a
    // result above zero stops the test if no level uses file 11.
    const int level = LevelPlaying(11);
    ASSERT_GT(level, 0);
    EnterQuietly(level);
    auto* wheel = First<WheelNodeView>();
    ASSERT_NE(wheel, nullptr);
    const NodeBase& hub = wheel->Node();
    TapCell(hub.Index());
    // The turn holds the game in Waiting from the tap itself, and Playing must be back within 0.35
    // s, once the arms have arrived.
    EXPECT_EQ(GM().Status(), GameStatus::Waiting);
    Run(0.35);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_NEAR(wheel->Lines()->GetTransform().LocalRotation(), -90, 1e-3f);
    EXPECT_NEAR(wheel->Arrow()->GetTransform().LocalRotation(), -90, 1e-3f);
    EXPECT_NEAR(wheel->Button()->GetTransform().LocalPosition().y, WheelNodeView::ButtonUpY, 1e-6f);
    // Each arm now points a quarter on, its segments one cell apart along it.
    for (const auto& [loaded, segments] : wheel->Wheels()) {
        // The key is the direction an arm had when the board was loaded and does not change as the
        // wheel turns. The cache maps it to the present direction, so after the undo both are
        // equal again.
        const Direction now = wheel->WheelsCache().at(loaded);
        EXPECT_EQ(now, WheelManager::GetTargetRotate(loaded, false));
        // Cells are 1.0 apart across and 0.9 apart up and down, so an arm's spacing depends on the
        // way it now points.
        const float step = now == Direction::Left || now == Direction::Right ? 1.0f : 0.9f;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const pk::Vector3 p = segments[i].Get()->GetTransform().LocalPosition();
            // An arm lies along one axis, so one coordinate is zero and the sum of the absolute
            // values is the distance from the hub. For example, the second segment (i = 1) of an
            // upward arm is expected at 2 * 0.9 = 1.8.
            EXPECT_NEAR(std::abs(p.x) + std::abs(p.y), static_cast<float>(i + 1) * step, 1e-4f);
        }
    }
    // The carried pieces end on their cells.
    for (NodeBase* node : Board().Nodes()) EXPECT_TRUE(Near(Local(node), CellOf(node))) << node->Index().x << "," << node->Index().y;

    ASSERT_TRUE(Undo());
    Run(0.35);
    EXPECT_NEAR(wheel->Lines()->GetTransform().LocalRotation(), 0, 1e-3f);
    for (const auto& [loaded, now] : wheel->WheelsCache()) EXPECT_EQ(now, loaded);
    for (NodeBase* node : Board().Nodes()) EXPECT_TRUE(Near(Local(node), CellOf(node)));
}

TEST_F(PieceViewsTest, a_press_lowers_the_wheels_button_and_it_comes_back_up_when_no_turn_follows) {
    const int level = LevelPlaying(11);
    EnterQuietly(level);
    auto* wheel = First<WheelNodeView>();
    ASSERT_NE(wheel, nullptr);
    const pk::Vector2 at = ScreenOfCell(wheel->Node().Index());
    // Press and release are posted apart instead of through TapCell, so that the game status can
    // change between them.
    events.Post({pk::PointerPhase::Down, pk::kMousePointer, at});
    Frame();
    EXPECT_FLOAT_EQ(wheel->Button()->GetTransform().LocalPosition().y, 0);
    // The game stops taking taps before the release: no turn comes.
    ASSERT_TRUE(GM().ModifyGameStatus(GameStatus::Waiting));
    events.Post({pk::PointerPhase::Up, pk::kMousePointer, at});
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(wheel->Button()->GetTransform().LocalPosition().y, WheelNodeView::ButtonUpY);
}

TEST_F(PieceViewsTest, a_cube_group_moves_as_one_and_an_undo_puts_every_member_back) {
    const int level = LevelPlaying(21);
    ASSERT_GT(level, 0);
    EnterQuietly(level);
    // Tap each group member in turn until one moves.
    std::vector<std::pair<NodeBase*, Vector2Int>> before;
    // Keeps each node with its starting cell, because the index inside the node changes as the
    // group moves.
    for (NodeBase* node : Board().Nodes()) before.emplace_back(node, node->Index());
    bool moved = false;
    for (NodeBase* node : Board().Nodes()) {
        if (node->Type() != NodeType::Strange) continue;
        const Vector2Int cell = node->Index();
        TapCell(cell);
        // Long enough for a move or a refused tap's shake to end before the next member is tried.
        Run(0.6);
        // A move shows either as a new index or as the piece having left the map. The loop stops
        // at the first one, so the node list is not walked any further after the board has
        // changed.
        if (node->Index() != cell || !Board().IsInMap(*node)) {
            moved = true;
            break;
        }
    }
    ASSERT_TRUE(moved);
    for (NodeBase* node : Board().Nodes()) EXPECT_TRUE(Near(Local(node), CellOf(node)));
    // Undoes until nothing is left, so the test need not know how many steps the taps put on the
    // stack.
    while (Undo()) {}
    Run(0.4);
    for (const auto& [node, cell] : before) {
        EXPECT_EQ(node->Index(), cell);
        EXPECT_TRUE(ViewOf(node).SceneObject()->ActiveSelf());
        // Uses the saved cell and not CellOf, so a wrong index in the node cannot hide a view in
        // the wrong place.
        EXPECT_TRUE(Near(Local(node), View().GetNodePositionLocal(cell)));
    }
}

TEST_F(PieceViewsTest, a_cube_members_outline_shows_only_where_its_group_ends) {
    const int level = LevelPlaying(21);
    EnterQuietly(level, 2);
    int checked = 0;
    for (NodeBase* node : Board().Nodes()) {
        auto* view = dynamic_cast<StrangeNodeView*>(View().FindView(node));
        if (!view) continue;
        StrangeLines* lines = view->Lines();
        ASSERT_NE(lines, nullptr);
        const auto& outer = lines->OutSideNodes();
        // Only members in the group's outside list are examined; the others are passed over, and
        // the counter at the end makes sure that some were left to check.
        if (std::find(outer.begin(), outer.end(), node) == outer.end()) continue;
        auto& member = static_cast<StrangeNode&>(*node);
        const std::pair<Direction, pk::SpriteRenderer*> sides[] = {{Direction::Up, lines->_upLine.Get()},
                                                                   {Direction::Down, lines->_downLine.Get()},
                                                                   {Direction::Left, lines->_leftLine.Get()},
                                                                   {Direction::Right, lines->_rightLine.Get()}};
        for (const auto& [direction, line] : sides) {
            Vector2Int next;
            bool same = false;
            // A side counts as joined only if the next node is a cube of the same group. The
            // board's edge, another kind of piece or a cube of another group all leave the flag
            // false, and the line must then show.
            if (Board().GetNextNode(node->Index(), direction, next))
                if (auto* other = dynamic_cast<StrangeNode*>(Board().GetNode(next))) same = other->CubeGroup() == member.CubeGroup();
            EXPECT_EQ(line->Owner().ActiveSelf(), !same);
            EXPECT_EQ(line->Sprite(), CurrentPieceParts().Sprite(lines->_sprites[1]));
        }
        // Every skin but the first joins the members over a background.
        EXPECT_TRUE(lines->_background.Get()->Owner().ActiveSelf());
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(PieceViewsTest, a_saw_spins_while_free_and_stops_while_locked_but_a_carry_still_ends_on_its_cell) {
    const int level = LevelPlaying(5);
    ASSERT_GT(level, 0);
    EnterQuietly(level);
    auto* saw = First<SawNodeView>();
    ASSERT_NE(saw, nullptr);
    const float start = saw->Icon()->GetTransform().LocalRotation();
    Run(0.5);
    EXPECT_TRUE(saw->IsRotated());
    // A quarter turn in half a second is 180 degrees per second. The tolerance of 2 degrees leaves
    // room for the spin advancing in frames.
    EXPECT_NEAR(saw->Icon()->GetTransform().LocalRotation() - start, -90, 2);

    // Carried by a wheel, then locked mid-way: the spin stops, the carry does not.
    NodeBase& node = const_cast<NodeBase&>(saw->Node());
    NodeDoRotateAnimationEvent carry;
    const Vector2Int to = node.Index();
    // Moves the view one cell to the right while the node keeps its index. The event below then
    // asks the view to travel back to that index, as at the end of a wheel's turn.
    saw->Transform()->SetLocalPosition(View().GetNodePositionLocal(Vector2Int{to.x + 1, to.y}));
    node.SetBlocker(std::make_unique<NodeBlocker>(2, &node));
    Tolvane::EventSystem::EventDispatcher::DispatchEvent(Board(), Tolvane::EventSystem::Witness<NodeDoRotateAnimationEvent>::_, &node, to);
    Run(0.1);
    // With the blocker in place this stops the spin. The angle must then hold for another 0.3 s,
    // while the carry that began 0.1 s earlier runs to its end.
    saw->CheckRotate();
    EXPECT_FALSE(saw->IsRotated());
    const float stopped = saw->Icon()->GetTransform().LocalRotation();
    Run(0.3);
    EXPECT_FLOAT_EQ(saw->Icon()->GetTransform().LocalRotation(), stopped);
    EXPECT_TRUE(Near(Local(&node), CellOf(&node)));
}

// --- skins -------------------------------------------------------------------

// Every skin of the tables draws boards of every piece kind with sprites that
// exist and no error (a board re-skins in place when the skin changes); every
// skeleton has a skin per colour key of its rows.
class EverySkinTest : public PieceViewsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EverySkinTest, draws_every_skin_with_no_missing_sprite_or_template) {
    const int level = LevelPlaying(GetParam());
    ASSERT_GT(level, 0);
    EnterQuietly(level, 1);
    for (const auto& [id, row] : ConfigManager::cfgSkinDetail) {
        SCOPED_TRACE("skin " + std::to_string(id));
        // Opened anew for each skin, so a logged error is reported under the skin that caused it.
        pk::Log::Capture log;
        DB::Skin->CurrentSkinID(id);
        // The board is entered once, in skin 1, and each further skin reaches the standing pieces
        // through this event. The id is stored first, because the refresh works from the current
        // skin.
        Tolvane::EventSystem::EventDispatcher::DispatchEvent(Board(), Tolvane::EventSystem::Witness<RefreshSkinInfoEvent>::_);
        Frame();
        EXPECT_THAT(MissingTextures(), ::testing::IsEmpty());
        for (const auto& e : log.Entries()) EXPECT_NE(e.level, pk::LogLevel::Error) << e.text;
        // Every piece re-skinned in place: its art is this skin's, its parts included.
        const std::string parts = CurrentPieceParts().folder;
        // Cuts the last folder off the parts path but keeps the slash, giving for instance
        // "Sprites/Skins/Skin1/". With the slash, a prefix test for Skin1 cannot match a folder
        // named Skin10.
        const std::string art = parts.substr(0, parts.rfind('/') + 1);
        EXPECT_EQ(art, "Sprites/Skins/Skin" + std::to_string(id) + "/");
        int drawnParts = 0;
        const pk::DrawList& list = backend.LastFrame();
        for (const pk::DrawEntry& e : list.Entries()) {
            const std::string texture(list.TextureOf(e));
            if (texture.rfind("Sprites/Skins/", 0) == 0) {
                EXPECT_EQ(texture.rfind(art, 0), 0u) << texture;
            }
            // Of the shared tile art only the digits of the lock counts may appear; anything else
            // from that folder would be a piece that did not take the skin's own parts.
            if (texture.rfind("Sprites/Tile/", 0) == 0) {
                EXPECT_EQ(texture.rfind("Sprites/Tile/Block/num_", 0), 0u) << texture;
            }
            // The comparison adds 0 or 1. The total must be above zero, or the folder checks could
            // pass on a frame with no parts in it.
            drawnParts += texture.rfind(parts, 0) == 0;
        }
        EXPECT_GT(drawnParts, 0);
        // Lock counts too, on the pieces that keep their overlay (saws, cube members).
        for (NodeBase* node : Board().Nodes()) {
            const Block* lock = ViewOf(node).LockOverlay();
            if (!lock) continue;
            for (const auto& digit : lock->_numbers) {
                EXPECT_EQ(digit.Get()->GetColor(), CurrentPieceParts().countColor);
            }
        }
        auto* arrow = First<ArrowNodeView>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->ArrowSkin()->SkinInfo().id, id);
        const auto data = pk::SkeletonData::Load("Skeletons/Skin" + std::to_string(id));
        ASSERT_NE(data, nullptr);
        // The table is keyed by row id and holds the colours of all skins, so the rows are
        // filtered by skin before the skeleton is asked for each colour.
        for (const auto& [rowId, color] : ConfigManager::cfgSkinColor)
            if (color.SkinID == id) {
                EXPECT_NE(data->FindSkin(color.SkinIndex), nullptr) << color.SkinIndex;
            }
    }
}

// Level files with saws, a wheel, cube groups, locks, and locked saws.
INSTANTIATE_TEST_SUITE_P(Boards, EverySkinTest, ::testing::Values(5, 11, 21, 31, 110),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Every skin template of the skins file, the variants' own included, makes
// its variant with its trail and plays every colour key.
TEST_F(PieceViewsTest, every_skin_template_makes_its_variant_and_takes_every_colour_key) {
    EnterQuietly(1);
    // The cast is unchecked, so the first node of this level has to be an arrow. It serves as the
    // model for every template below.
    ArrowNode* arrow = static_cast<ArrowNode*>(Board().Nodes().front());
    const auto paths = PieceTemplates::SkinTemplatePaths();
    EXPECT_EQ(paths.size(), 15u);
    std::set<std::string> variants;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        pk::Log::Capture log;
        pk::SceneObject* object = engine.Instantiate(path, GM().Root());
        ASSERT_NE(object, nullptr);
        auto* skin = object->GetComponent<ArrowSkinBase>();
        ASSERT_NE(skin, nullptr);
        // typeid on the dereferenced pointer gives the actual class and not the base, so the set
        // counts distinct variants: the 15 templates share 9 classes.
        variants.insert(typeid(*skin).name());
        skin->Init(View(), *arrow, false);
        skin->SetBackground(false);
        if (auto* trail = dynamic_cast<TrailArrowSkin*>(skin)) {
            EXPECT_NE(trail->TrailObject(), nullptr);
        }
        pk::SkeletonAnimation* skeleton = skin->_skeletonAnimation.Get();
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(skeleton->Data(), nullptr);
        for (const auto& [key, c] : SkinManager::I().GetCurrentSkinInfo().ColorList) {
            EXPECT_TRUE(skeleton->SetSkin(key)) << key;
            // Two prefixes and four directions make eight animations, from "idle_left" to
            // "out_down", and each template's skeleton must have them all.
            for (const char* prefix : {"idle_", "out_"})
                for (const char* d : {"left", "right", "up", "down"})
                    EXPECT_NE(skeleton->Data()->FindAnimation(std::string(prefix) + d), nullptr);
        }
        for (const auto& e : log.Entries()) EXPECT_NE(e.level, pk::LogLevel::Error) << e.text;
        pk::Destroy(*object);
    }
    EXPECT_EQ(variants.size(), 9u);
}

TEST_F(PieceViewsTest, changing_the_skin_rebuilds_the_arrows_in_the_new_skin_where_they_stand) {
    EnterQuietly(LevelPlaying(31), 1);
    std::vector<std::pair<NodeBase*, pk::Vector3>> places;
    int locked = 0;
    for (NodeBase* node : Board().Nodes())
        if (node->Type() == NodeType::Arrow) {
            places.emplace_back(node, Local(node));
            locked += node->Blocked();
        }
    // Makes sure that the level has a locked arrow, so the overlay check further down meets at
    // least one piece that must keep its lock.
    ASSERT_GT(locked, 0);
    DB::Skin->CurrentSkinID(4);
    Tolvane::EventSystem::EventDispatcher::DispatchEvent(Board(), Tolvane::EventSystem::Witness<RefreshSkinInfoEvent>::_);
    Frame();
    for (const auto& [node, at] : places) {
        auto& view = static_cast<ArrowNodeView&>(ViewOf(node));
        EXPECT_EQ(view.ArrowSkin()->SkinInfo().id, 4);
        EXPECT_TRUE(Near(Local(node), at));
        // Works both ways: the rebuild may neither lose the lock of a blocked arrow nor give one
        // to a free arrow.
        EXPECT_EQ(view.LockOverlay() != nullptr, node->Blocked());
    }
    EXPECT_THAT(MissingTextures(), ::testing::IsEmpty());
}

// The scales skin leaves in place with its "out_" animation and is hidden
// by a timer 0.5 s later. An undo at any moment of it brings the piece back
// standing idle, and the timer it cancelled hides nothing afterwards.
struct ScalesUndoCase {
    const char* name;
    double undoAfter;  // seconds after the tap
};
void PrintTo(const ScalesUndoCase& c, std::ostream* os) { *os << c.name; }

class ScalesUndoTest : public PieceViewsTest, public ::testing::WithParamInterface<ScalesUndoCase> {};

TEST_P(ScalesUndoTest, brings_the_piece_back_and_cancels_its_hide) {
    EnterQuietly(1, 6);
    ArrowNode* arrow = FreeArrow();
    ASSERT_NE(arrow, nullptr);
    auto& view = static_cast<ArrowNodeView&>(ViewOf(arrow));
    auto* skin = dynamic_cast<ScalesNodeView*>(view.ArrowSkin());
    ASSERT_NE(skin, nullptr) << "skin 6 is the scales";
    const pk::SkeletonAnimationState& animation = skin->_skeletonAnimation.Get()->State();
    TapCell(arrow->Index());
    Run(0.02);
    ASSERT_NE(animation.Current(0), nullptr);
    EXPECT_EQ(animation.Current(0)->Name().rfind("out_", 0), 0u) << animation.Current(0)->Name();
    Run(GetParam().undoAfter - 0.02);
    ASSERT_TRUE(Undo());
    Run(0.35);
    EXPECT_TRUE(view.SceneObject()->ActiveSelf());
    EXPECT_TRUE(Near(Local(arrow), CellOf(arrow)));
    EXPECT_EQ(animation.Current(0)->Name().rfind("idle_", 0), 0u) << animation.Current(0)->Name();
    Run(0.6);
    EXPECT_TRUE(view.SceneObject()->ActiveSelf()) << "no older hide timer fires";
    EXPECT_FLOAT_EQ(view.Transform()->LocalScale().x, 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, ScalesUndoTest,
                         ::testing::Values(ScalesUndoCase{"at_once", 0.05}, ScalesUndoCase{"just_before_the_hide", 0.45},
                                           ScalesUndoCase{"after_the_hide", 0.7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceViewsTest, a_special_piece_turns_gold_with_its_sparkles_and_an_undo_brings_it_back_plain) {
    EnterQuietly(1);
    ArrowNode* arrow = FreeArrow();
    auto& view = static_cast<ArrowNodeView&>(ViewOf(arrow));
    ASSERT_TRUE(arrow->SetSpecialInfo());
    // The look changes inside SetSpecialInfo, so the gold background, the hidden skeleton and both
    // effects are checked before any frame runs.
    ArrowSkinBase* skin = view.ArrowSkin();
    ASSERT_NE(skin->Background(), nullptr);
    EXPECT_TRUE(skin->Background()->Owner().ActiveSelf());
    EXPECT_EQ(skin->Background()->Sprite(), CurrentPieceParts().Sprite(ArrowSkinBase::SpecialPart));
    EXPECT_FALSE(skin->_skeletonAnimation.Get()->Owner().ActiveSelf());
    EXPECT_NE(skin->ShowEffect(), nullptr);
    EXPECT_NE(skin->LoopEffect(), nullptr);
    Frame();
    EXPECT_THAT(MissingTextures(), ::testing::IsEmpty());

    TapCell(arrow->Index());
    Run(0.6);
    ASSERT_TRUE(Undo());
    Run(0.35);
    EXPECT_FALSE(arrow->IsSpecial());
    // The skin is asked for again instead of using the pointer from before the flight, so the
    // check holds even if the undo gave the view another skin object.
    EXPECT_FALSE(view.ArrowSkin()->Background()->Owner().ActiveSelf());
    EXPECT_TRUE(view.ArrowSkin()->_skeletonAnimation.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(view.ArrowSkin()->LoopEffect()->ActiveSelf());
}

TEST_F(PieceViewsTest, the_hints_tip_pulses_an_arrow_until_the_hint_stage_ends) {
    EnterQuietly(1);
    auto* view = First<ArrowNodeView>();
    IArrowTipAnimation::Current().PlayChangeTipAnimationStage(*view, true);
    Run(0.4);
    EXPECT_GT(view->Transform()->LocalScale().x, 1.01f);
    // The event carries false, the end of the hint stage. The pulse must stop and leave the scale
    // at exactly 1, not at whatever size it had reached.
    Tolvane::EventSystem::EventDispatcher::DispatchEvent(Board(), Tolvane::EventSystem::Witness<HintStageChangeEvent>::_, false);
    Run(0.1);
    EXPECT_FLOAT_EQ(view->Transform()->LocalScale().x, 1);
}

// --- repairs -----------------------------------------------------------------

TEST_F(PieceViewsTest, resetting_an_arrows_look_replaces_its_trail_instead_of_adding_one) {
    EnterQuietly(1);
    auto* view = First<ArrowNodeView>();
    auto* skin = dynamic_cast<TrailArrowSkin*>(view->ArrowSkin());
    ASSERT_NE(skin, nullptr);
    for (int i = 0; i < 3; ++i) skin->ResetArrowView();
    Frame();
    // The arrow starts with one trail and is reset three times, so adding without replacing would
    // leave four.
    EXPECT_EQ(view->SceneObject()->GetComponentsInChildren<pk::TrailRenderer>(true).size(), 1u);
}

TEST_F(PieceViewsTest, an_empty_colour_table_leaves_the_default_look_and_no_crash) {
    EnterQuietly(1);
    auto* view = First<ArrowNodeView>();
    // A full copy, not a reference, so it survives the clear below and can be put back.
    const auto kept = ConfigManager::cfgSkinColor;
    ConfigManager::cfgSkinColor.clear();
    SkinManager::I().InitData();
    view->ArrowSkin()->UpdateBackgroundSpriteInfo();
    EXPECT_EQ(view->ArrowSkin()->ColorKey(), "");
    EXPECT_EQ(view->ArrowSkin()->EffectColor(), pk::Color::Clear());
    // The table is static, so it is restored for later tests and the catalogue rebuilt from it.
    // The checks above are EXPECTs, which let the test reach this point even when they fail.
    ConfigManager::cfgSkinColor = kept;
    SkinManager::I().InitData();
}

TEST_F(PieceViewsTest, a_current_skin_without_a_row_draws_the_default_skin) {
    DB::Skin->CurrentSkinID(99);
    EXPECT_EQ(CurrentPieceSkin().id, base_const::DefaultSkinID);
    SkinManager::Dispose();  // before the catalogue is built the tables answer the same
    EXPECT_EQ(CurrentPieceSkin().id, base_const::DefaultSkinID);
}

TEST_F(PieceViewsTest, clearing_the_board_mid_destruction_still_announces_the_destruction) {
    EnterQuietly(1);
    auto* view = First<ArrowNodeView>();
    int destroyed = 0, keys = 0;
    // Declared after the counters and therefore destroyed before them, so the handlers cannot
    // write to counters that are gone.
    Tolvane::EventSystem::EventSubscriber subscriber;
    subscriber.Subscribe<NodeDestroyEvent>([&](const NodeDestroyEvent& e) { destroyed += e.View() == view; });
    subscriber.Subscribe<NodeCollectKeyEvent>([&](const NodeCollectKeyEvent& e) { keys += e.Key() != nullptr; });
    view->AddKey();
    ASSERT_NE(view->Key(), nullptr);
    view->DoDestroyAnimation();
    // The key is given up as soon as the destruction starts, before any time has run.
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(view->Key(), nullptr);
    // Stops shortly after the start, so the clear falls into the running animation. The count of
    // one means that the announcement is neither lost nor sent twice.
    Run(0.05);
    GM().Clear();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(PieceViewsTest, a_new_slide_starts_from_where_the_last_move_got_to) {
    EnterQuietly(1);
    ArrowNode* arrow = FreeArrow();
    auto& view = static_cast<ArrowNodeView&>(ViewOf(arrow));
    TapCell(arrow->Index());
    Run(0.2);
    const float during = Local(arrow).x;
    // The undo kills the fly-out: it never hides the piece afterwards.
    ASSERT_TRUE(Undo());
    // With the 0.2 s before the undo this makes 0.7 s, longer than a whole fly-out. One that was
    // still running would have hidden the arrow by now.
    Run(0.5);
    EXPECT_TRUE(view.SceneObject()->ActiveSelf());
    EXPECT_TRUE(Near(Local(arrow), CellOf(arrow)));
    // Proves that the arrow had really left its cell when the undo came, so the slide back did
    // start in mid-flight.
    EXPECT_GT(during, CellOf(arrow).x);
}

} // namespace
