/*
 * Builds small boards by hand and checks how the level view draws them: where pieces stand, how a
 * point maps back to a cell, how shakes travel, and how sorting orders and locks change. A test
 * queues pieces with the chained helpers, calls Build to hand them to the level and create the
 * view, then advances a manual clock through Run. Positions are relative to the board root, and
 * the model drives the view when a piece is clicked. The last tests read skin parts and palettes
 * without building a board.
 */
#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/SawNode.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/view/ArrowSkinBase.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "game/gameplay/view/PieceParts.h"
#include "game/gameplay/view/PiecePalette.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceTemplates.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Ornix::GamePlay {
// Makes GoogleTest report a mismatched cell as (2, 0) rather than as raw bytes.
void PrintTo(Vector2Int c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }
} // namespace Ornix::GamePlay

namespace {

using namespace Ornix::GamePlay;

// Counts the light impacts of the shakes.
class ImpactCounter : public IShakeHaptics {
public:
    void ImpactL() override { ++impacts; }
    int impacts = 0;
};

// A board of hand-placed pieces drawn under a root, on a virtual clock.
class BoardViewTest : public ::testing::Test {
public:
    // The asset root is set before the configuration and templates are loaded. Install receives a
    // plain pointer to a member, so the destructor has to take it back.
    BoardViewTest() {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        ConfigManager::Initialized();
        PieceTemplates::Register(engine.Templates());
        IShakeHaptics::Install(&haptics);
    }
    // Unloads the view while the level, the root and the engine still exist, and clears the
    // haptics pointer before the counter it refers to is destroyed.
    ~BoardViewTest() override {
        if (view) view->UnloadView();
        IShakeHaptics::Install(nullptr);
        ConfigManager::Clear();
    }

    // Only queues the piece; nothing is on the board until Build. Returning the fixture lets calls
    // be chained.
    BoardViewTest& Arrow(Vector2Int cell, Direction direction) {
        pieces.push_back(std::make_unique<ArrowNode>(cell, direction, "blue"));
        return *this;
    }
    // The blocker keeps a plain pointer to its arrow, so the arrow is created first and then takes
    // ownership of the blocker.
    BoardViewTest& LockedArrow(Vector2Int cell, Direction direction, int count) {
        auto arrow = std::make_unique<ArrowNode>(cell, direction, "blue");
        arrow->SetBlocker(std::make_unique<NodeBlocker>(count, arrow.get()));
        pieces.push_back(std::move(arrow));
        return *this;
    }
    BoardViewTest& Saw(Vector2Int cell) {
        pieces.push_back(std::make_unique<SawNode>(cell));
        return *this;
    }
    BoardViewTest& Cube(Vector2Int cell) {
        pieces.push_back(std::make_unique<StrangeNode>(cell, Direction::Up, "a", "red"));
        return *this;
    }
    // Moves the queued pieces into the level, so it is meant to run once per test, after the last
    // piece is added. The level is filled before the view is created from it.
    void Build() {
        level.Init(1, -1);
        level.Setup(std::move(pieces));
        view = std::make_unique<LevelView>(level);
        view->LoadView(root, false);
    }
    // The cell must hold a piece with a view, since the lookup result is dereferenced unchecked.
    NodeViewBase& ViewAt(Vector2Int cell) { return *view->FindView(level.GetNode(cell)); }
    // Advances in steps of 0.01 s with a frame after each. Rounding matters because 0.29 * 100 is
    // slightly below 29 in floating point, and a plain cast would lose a step.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) {
            clock.Advance(0.01);
            engine.Frame();
        }
    }

    // Members are destroyed in reverse order, so the view goes before the level, and both go
    // before the engine and clock declared above them.
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
    pk::SceneObject& root = engine.CreateObject("BoardRoot");
    ImpactCounter haptics;
    std::vector<std::unique_ptr<NodeBase>> pieces;
    Level level;
    std::unique_ptr<LevelView> view;
};

TEST_F(BoardViewTest, the_centre_is_halfway_across_the_anchor_cells) {
    Arrow({2, 0}, Direction::Up).Arrow({5, 3}, Direction::Up).Arrow({3, 1}, Direction::Up);
    Build();
    // The columns run from 2 to 5 and the rows from 0 to 3, which gives (2 + 5) / 2 = 3.5 and (0 +
    // 3) / 2 = 1.5. The piece at (3, 1) lies inside and has no influence.
    EXPECT_FLOAT_EQ(view->CenterIndex().x, 3.5f);
    EXPECT_FLOAT_EQ(view->CenterIndex().y, 1.5f);
    const pk::Vector3 p = view->GetNodePositionLocal(Vector2Int{2, 0});
    // Columns are 1 unit apart and rows 0.9: 2 - 3.5 = -1.5 and (0 - 1.5) * 0.9 = -1.35.
    EXPECT_FLOAT_EQ(p.x, -1.5f);
    EXPECT_FLOAT_EQ(p.y, -1.35f);
    // Each piece view stands at its cell.
    const pk::Vector3 placed = ViewAt({2, 0}).Transform()->LocalPosition();
    EXPECT_FLOAT_EQ(placed.x, -1.5f);
    EXPECT_FLOAT_EQ(placed.y, -1.35f);
}

TEST_F(BoardViewTest, an_empty_board_centres_on_the_origin) {
    Build();
    EXPECT_EQ(view->CenterIndex().x, 0);
    EXPECT_EQ(view->CenterIndex().y, 0);
    EXPECT_EQ(view->GetIndex({0.2f, 0.2f}), (Vector2Int{0, 0}));
}

// A point in the root's own frame and the cell it must map to.
struct IndexCase {
    pk::Vector2 local;
    Vector2Int cell;
};

TEST_F(BoardViewTest, a_point_becomes_the_nearest_cell_with_halves_to_even) {
    Arrow({0, 0}, Direction::Up).Arrow({6, 6}, Direction::Up);  // centre (3, 3)
    Build();
    // Under a moved and scaled root, so the point goes through its frame.
    root.GetTransform().SetLocalPosition({10, -4, 0});
    root.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // Each point is divided by the cell size, shifted by the centre (3, 3) and rounded. For x, 0.5
    // gives 3.5 and 1.5 gives 4.5, both rounding to 4, while -0.5 gives 2.5 and rounds to 2. For
    // y, 0.46 / 0.9 is about 0.51, so 3.51 becomes 4. Cells outside the board, such as (-1, -1),
    // are returned unclamped.
    const IndexCase cases[] = {
        {{0.5f, 0}, {4, 3}},  {{1.5f, 0}, {4, 3}},   {{-0.5f, 0}, {2, 3}},  {{0, 0.46f}, {3, 4}},
        {{0, -0.46f}, {3, 2}}, {{0.49f, 0.4f}, {3, 3}}, {{-4, -3.6f}, {-1, -1}}, {{2.6f, 2.7f}, {6, 6}},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.local.x) + ", " + std::to_string(c.local.y));
        // GetIndex takes world coordinates: a local x of 0.5 lies at 10 + 0.5 * 0.5 = 10.25.
        const pk::Vector3 world = root.GetTransform().TransformPoint({c.local.x, c.local.y, 0});
        EXPECT_EQ(view->GetIndex({world.x, world.y}), c.cell);
    }
}

TEST_F(BoardViewTest, a_blocked_shake_runs_down_a_line_of_touching_pieces) {
    Arrow({0, 0}, Direction::Right).Arrow({1, 0}, Direction::Up).Arrow({2, 0}, Direction::Up);
    Build();
    ViewAt({0, 0}).DoBlockedShakeAnimation(Direction::Right);
    Run(0.07);  // the first at its far point: the second starts
    EXPECT_TRUE(ViewAt({1, 0}).IsShaking());
    EXPECT_FALSE(ViewAt({2, 0}).IsShaking());
    // The push reaches about 0.2 units; the tolerance allows for sampling in 0.01 s frames.
    EXPECT_NEAR(ViewAt({0, 0}).Transform()->LocalPosition().x - view->GetNodePositionLocal(Vector2Int{0, 0}).x, 0.2f, 0.03f);
    Run(0.07);
    EXPECT_TRUE(ViewAt({2, 0}).IsShaking());
    Run(0.3);
    // One impact per piece, and afterwards each piece is back on its cell, so shakes leave no
    // drift.
    EXPECT_EQ(haptics.impacts, 3);
    for (int x = 0; x < 3; ++x)
        EXPECT_NEAR(ViewAt({x, 0}).Transform()->LocalPosition().x, view->GetNodePositionLocal(Vector2Int{x, 0}).x, 1e-4f);
}

TEST_F(BoardViewTest, a_saw_neither_shakes_nor_passes_the_shake_on) {
    Arrow({0, 0}, Direction::Right).Arrow({1, 0}, Direction::Up).Saw({2, 0}).Arrow({3, 0}, Direction::Up);
    Build();
    ViewAt({0, 0}).DoBlockedShakeAnimation(Direction::Right);
    Run(0.5);
    // The two arrows before the saw account for both impacts; the arrow behind it is never
    // reached.
    EXPECT_EQ(haptics.impacts, 2);
}

TEST_F(BoardViewTest, a_shake_restarted_mid_way_starts_from_the_cell_and_drops_the_old_one) {
    Arrow({0, 0}, Direction::Right).Arrow({1, 0}, Direction::Up);
    Build();
    ViewAt({0, 0}).DoBlockedShakeAnimation(Direction::Right);
    Run(0.03);
    ViewAt({0, 0}).DoBlockedShakeAnimation(Direction::Right);
    // No frame runs between the restart and this check, so the restart itself must put the piece
    // back on its cell. Otherwise the new shake would start from a shifted position.
    EXPECT_FLOAT_EQ(ViewAt({0, 0}).Transform()->LocalPosition().x, view->GetNodePositionLocal(Vector2Int{0, 0}).x);
    Run(0.5);
    // The interrupted shake neither passed on nor played its impact.
    EXPECT_EQ(haptics.impacts, 2);
}

TEST_F(BoardViewTest, hammer_mode_lifts_every_background_but_a_cube_groups) {
    Arrow({0, 0}, Direction::Up).Saw({1, 0}).Cube({2, 0});
    Build();
    // Reads the sorting order of the background sprite, wherever the piece keeps it.
    auto order = [&](Vector2Int cell) {
        // A cube member's background is its skin's, one level down.
        pk::SceneObject* object = ViewAt(cell).SceneObject();
        pk::SceneObject* tile = object->Find(NodeViewBase::TileSpriteName);
        if (!tile) tile = object->GetComponentInChildren<ArrowSkinBase>(true)->Owner().Find(NodeViewBase::TileSpriteName);
        return tile->GetComponent<pk::SpriteRenderer>()->SortingOrder();
    };
    HammerActivateChangeEvent on;
    on.Initialize(true);
    HammerActivateChangeEvent off;
    off.Initialize(false);
    // The event is handed to each view directly, so the test does not depend on how it is
    // dispatched.
    for (Vector2Int cell : {Vector2Int{0, 0}, Vector2Int{1, 0}, Vector2Int{2, 0}}) ViewAt(cell).ChangeLayer(on);
    EXPECT_EQ(order({0, 0}), base_const::OrderLayerConst + NodeViewBase::BackgroundSortingOrder);
    EXPECT_EQ(order({1, 0}), base_const::OrderLayerConst + NodeViewBase::BackgroundSortingOrder);
    // The cube keeps its plain order even in hammer mode, which is why it is left out when the
    // mode is switched off.
    EXPECT_EQ(order({2, 0}), NodeViewBase::BackgroundSortingOrder);
    for (Vector2Int cell : {Vector2Int{0, 0}, Vector2Int{1, 0}}) ViewAt(cell).ChangeLayer(off);
    EXPECT_EQ(order({0, 0}), NodeViewBase::BackgroundSortingOrder);
}

TEST_F(BoardViewTest, a_lock_shows_its_count_and_goes_when_it_opens) {
    // The lock starts at 2, so the board has two free arrows whose departures can open it.
    LockedArrow({0, 0}, Direction::Up, 2).Arrow({2, 0}, Direction::Right).Arrow({2, 1}, Direction::Right);
    Build();
    Block* block = ViewAt({0, 0}).LockOverlay();
    ASSERT_NE(block, nullptr);
    pk::SceneObject* lock = &block->Owner();
    EXPECT_EQ(ViewAt({2, 1}).LockOverlay(), nullptr);  // only locked pieces carry one
    // Reads the text afresh on each call, so it follows the count from 2 to 1.
    auto label = [&] { return block->CountText(); };
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_EQ(label(), "2");
    level.OnNodeClick({2, 0});
    EXPECT_EQ(label(), "1");
    level.OnNodeClick({2, 1});
    // The second departure brings the count to 0, and the overlay is deactivated instead of
    // showing a zero.
    EXPECT_FALSE(lock->ActiveSelf());
}

// The count is drawn with digit sprites, side by side on the padlock and in
// the skin's count colour.
TEST_F(BoardViewTest, a_two_digit_lock_count_is_drawn_with_digit_sprites_in_the_skins_colour) {
    LockedArrow({0, 0}, Direction::Up, 12).Arrow({2, 0}, Direction::Right);
    Build();
    Block* block = ViewAt({0, 0}).LockOverlay();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->_numbers.size(), 2u);
    EXPECT_EQ(block->CountText(), "12");
    const pk::SpriteRenderer& tens = *block->_numbers[0].Get();
    const pk::SpriteRenderer& ones = *block->_numbers[1].Get();
    EXPECT_EQ(tens.Sprite(), "Sprites/Tile/Block/num_1");
    EXPECT_LT(tens.GetTransform().LocalPosition().x, ones.GetTransform().LocalPosition().x);
    // Offsets that cancel out mean the pair is centred on the padlock.
    EXPECT_NEAR(tens.GetTransform().LocalPosition().x + ones.GetTransform().LocalPosition().x, 0, 1e-5f);
    const pk::Color ink = CurrentPieceParts().countColor;
    // Rules out white, so the two comparisons below cannot pass just because the sprites were left
    // untinted.
    EXPECT_NE(ink, pk::Color::White());
    EXPECT_EQ(tens.GetColor(), ink);
    EXPECT_EQ(ones.GetColor(), ink);
    level.OnNodeClick({2, 0});
    EXPECT_EQ(block->CountText(), "11");
    // Down to one digit: it moves to the centre, the other one hides.
    block->Refresh(8);
    EXPECT_EQ(block->CountText(), "8");
    EXPECT_FALSE(block->_numbers[1].Get()->Owner().ActiveSelf());
    // The first digit sprite is reused for the single digit, so the reference taken earlier still
    // shows the change.
    EXPECT_NEAR(tens.GetTransform().LocalPosition().x, 0, 1e-5f);
}

// Each skin's template row names its own parts and count colour; a template
// that names none is drawn with the first row's parts.
TEST_F(BoardViewTest, every_skin_template_names_its_own_parts) {
    std::set<std::string> folders;
    for (const std::string& path : PieceTemplates::SkinTemplatePaths()) {
        const PieceParts parts = PieceTemplates::PartsOf(path);
        ASSERT_FALSE(parts.folder.empty()) << path;
        EXPECT_TRUE(pk::Resources::Resolve(parts.Sprite("lock"), ".svg")) << path;
        // Finding the text at position 0 is a prefix test. Other templates must have parts too,
        // but their folders are not counted.
        if (path.rfind("Skins/Skin", 0) == 0) folders.insert(parts.folder);
    }
    // The set drops duplicates, so two skins sharing a folder would make it smaller than the
    // number of skin rows.
    EXPECT_EQ(folders.size(), ConfigManager::cfgSkinDetail.size());
    const PieceParts first = PieceTemplates::PartsOf(PieceTemplates::SkinTemplatePaths().front());
    // Starts capturing before the lookup, so that the warning about the unknown template is
    // caught.
    pk::Log::Capture log;
    EXPECT_EQ(PieceTemplates::PartsOf("Skins/NoSuchSkin").folder, first.folder);
    EXPECT_TRUE(log.Contains("names no parts", pk::LogLevel::Warning));
}

TEST(PiecePaletteTest, reads_colours_and_keeps_greys_for_what_it_cannot_read) {
    // Mixes readable and unreadable entries: "bad" holds a word instead of a hex colour, and
    // "lock" holds a number instead of a string.
    const PiecePalette palette = PiecePalette::FromText(
        std::string(R"({"colors": {"blue": "#3498DB", "bad": "blue"}, "saw": "#FF000080", "lock": 3})"));
    const pk::Color blue = palette.ColorOf("blue");
    EXPECT_NEAR(blue.r, 0x34 / 255.0f, 1e-6f);
    EXPECT_NEAR(blue.b, 0xDB / 255.0f, 1e-6f);
    EXPECT_EQ(palette.ColorOf("bad"), palette.fallback);
    EXPECT_EQ(palette.ColorOf("nothing"), palette.fallback);
    // The last two of eight hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.5.
    EXPECT_NEAR(palette.saw.a, 0x80 / 255.0f, 1e-6f);
    // An unreadable entry keeps its own default and does not spoil the entries around it.
    EXPECT_EQ(palette.lock, PiecePalette{}.lock);
    // Text that is not JSON, or no text at all, yields a usable palette in which a colour lookup
    // returns the default fallback.
    EXPECT_EQ(PiecePalette::FromText(std::string("{not json")).ColorOf("blue"), PiecePalette{}.fallback);
    EXPECT_EQ(PiecePalette::FromText(std::nullopt).ColorOf("blue"), PiecePalette{}.fallback);
}

} // namespace
