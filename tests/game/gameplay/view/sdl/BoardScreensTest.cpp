// Boards of every piece kind drawn through the SDL software renderer in two
// skins, into PNG files kept in the build's "screens" folder to be looked at:
// each skin draws its own wheel, saw, cube-group, lock, key and special parts,
// and every sprite they name exists.
#include "tests/game/gameplay/scene/GameSceneFixture.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/view/ArrowNodeView.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceParts.h"
#include "game/meta/skins/SkinColoring.h"
#include "game/meta/skins/SkinManager.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "tests/SdlScreen.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace Ornix::GamePlay;

struct BoardCase {
    const char* name;
    int levelFile;
    int skin;
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

// A saw board, a wheel board, cube groups with locks, and a board of every
// kind, in the candy skin (2) and the neon one (5).
const BoardCase kCases[] = {
    {"saws_candy", 5, 2},           {"saws_neon", 5, 5},         {"wheel_candy", 11, 2},
    {"wheel_neon", 11, 5},          {"cubes_locks_candy", 31, 2}, {"cubes_locks_neon", 31, 5},
    {"every_kind_candy", 110, 2},   {"every_kind_neon", 110, 5},
};

class BoardScreensTest : public GameSceneFixture, public ::testing::WithParamInterface<BoardCase> {
protected:
    BoardScreensTest() {
        SkinManager::I().InitData();
        SkinColoring::InstallSeam();
        screen = std::make_unique<SdlScreen>(engine, "boards");
    }
    ~BoardScreensTest() override {
        screen.reset();
        ISkinColoring::Install(nullptr);
        SkinManager::Dispose();
    }

    std::unique_ptr<SdlScreen> screen;
};

TEST_P(BoardScreensTest, draws_the_board_in_the_skins_own_parts) {
    ASSERT_NE(screen->sdl, nullptr);
    const BoardCase& c = GetParam();
    const int level = LevelPlaying(c.levelFile);
    ASSERT_GT(level, 0);
    pk::Log::Capture log;
    DB::Skin->CurrentSkinID(c.skin);
    DB::User->IsShowWheelGuidence(true);
    DB::User->IsShowStrangeGuidence(true);
    DB::User->IsShowStepGuidence(true);
    DB::User->IsShowSawGuidence(true);
    DB::User->IsShowObstacleGuidence(true);
    Enter(level);
    ASSERT_EQ(GM().Status(), GameStatus::Playing);
    // One plain arrow carries a key and another one wears the special look,
    // so a plain, a locked, a keyed and a special piece share the board.
    int marked = 0;
    for (NodeBase* node : Board().Nodes()) {
        if (node->Type() != NodeType::Arrow || node->Blocked()) continue;
        auto* view = dynamic_cast<ArrowNodeView*>(View().FindView(node));
        if (!view) continue;
        if (marked == 0) view->AddKey();
        if (marked == 1) view->BeSpecialNode();
        if (++marked == 2) break;
    }
    Run(0.6);
    screen->Shoot(std::string("board_") + c.name);

    const std::string folder = CurrentPieceParts().folder;
    EXPECT_NE(folder.find("/Skin" + std::to_string(c.skin) + "/"), std::string::npos) << folder;
    const pk::DrawList& list = backend.LastFrame();
    int parts = 0;
    for (const pk::DrawEntry& e : list.Entries()) {
        const std::string texture(list.TextureOf(e));
        if (texture.rfind(folder, 0) == 0) ++parts;
        // Piece art comes from this skin's folder only.
        if (texture.rfind("Sprites/Skins/", 0) == 0) {
            EXPECT_EQ(texture.rfind("Sprites/Skins/Skin" + std::to_string(c.skin) + "/", 0), 0u) << texture;
        }
    }
    EXPECT_GT(parts, 0);
    for (const auto& e : log.Entries())
        if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardScreensTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

// Hammer mode dims the screen under the board, and every part of a piece
// rises above the dimming: a saw's blade stays drawn over its own tile.
class HammerScreensTest : public BoardScreensTest {};

TEST_P(HammerScreensTest, the_saw_blades_stay_over_their_tiles_and_above_the_dimming) {
    ASSERT_NE(screen->sdl, nullptr);
    const BoardCase& c = GetParam();
    const int level = LevelPlaying(c.levelFile);
    ASSERT_GT(level, 0);
    DB::Skin->CurrentSkinID(c.skin);
    DB::User->IsShowSawGuidence(true);
    DB::User->IsShowStepGuidence(true);
    Enter(level);
    GM().ChangeHammerMode(true);
    Run(0.2);
    screen->Shoot(std::string("hammer_") + c.name);

    const pk::DrawList& list = backend.LastFrame();
    int tiles = 0, blades = 0;
    std::ptrdiff_t dimming = -1;
    const auto entries = list.Entries();
    for (std::ptrdiff_t i = 0; i < std::ssize(entries); ++i) {
        const std::string_view texture = list.TextureOf(entries[i]);
        if (texture == "Sprites/pixel" && entries[i].color.a > 0.5f && entries[i].color.a < 0.7f) dimming = i;
        if (texture.ends_with("saw_tile")) ++tiles;
        if (!texture.ends_with("saw_icon")) continue;
        ++blades;
        EXPECT_GE(tiles, blades) << "a saw blade drawn under its tile";
        EXPECT_GE(dimming, 0) << "a saw blade drawn under the hammer dimming";
    }
    EXPECT_GT(blades, 0);
    EXPECT_GE(dimming, 0) << "no hammer dimming drawn";
}

INSTANTIATE_TEST_SUITE_P(Saws, HammerScreensTest, ::testing::Values(BoardCase{"saws_candy", 5, 2}, BoardCase{"saws_neon", 5, 5}),
                         [](const ::testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

} // namespace
