/*
 * Holds the shipped level files to the rules the game's progression relies on: they can be won,
 * they fit the screen, and new kinds of pieces first appear on fixed levels. Load reads a level by
 * number from the assets folder, and Has and HasLock search its records. Winning is judged by
 * Solver and TableCheck, while size and content are read straight from the records.
 */
#include "game/gameplay/model/LevelData.h"
#include "tools/levelcheck/LevelFile.h"
#include "tools/levelcheck/Solver.h"
#include "tools/levelcheck/TableCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace Ornix::GamePlay;
using levelcheck::LevelFile;

namespace {

const std::string Assets = PLONKIT_ASSETS_DIR;

LevelData Load(int n) { return LevelFile::Load(Assets + "/LevelData/Level" + std::to_string(n) + ".json"); }

bool Has(const LevelData& level, NodeType type) {
    return std::any_of(level.nodeDataArray.begin(), level.nodeDataArray.end(),
                       [type](const NodeData& r) { return r.type == type; });
}

// Looks at records of any type, so a locked saw counts as well as a locked arrow.
bool HasLock(const LevelData& level) {
    return std::any_of(level.nodeDataArray.begin(), level.nodeDataArray.end(),
                       [](const NodeData& r) { return r.blockCount > 0; });
}

} // namespace

// No level that cannot be won within its budget may land.
TEST(ShippedLevelsTest, every_table_row_and_fallback_file_can_be_won) {
    std::ostringstream out, err;
    EXPECT_EQ(levelcheck::TableCheck::Run(Assets, out, err), 0) << out.str() << err.str();
}

TEST(ShippedLevelsTest, the_first_two_hundred_levels_fit_a_portrait_screen_and_can_be_won) {
    for (int n = 1; n <= 200; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const LevelData level = Load(n);
        int maxX = 0, maxY = 0;
        for (const NodeData& r : level.nodeDataArray) {
            // The stored size must match the pieces exactly: a farthest piece at X 8 means sizeX
            // 9, the widest allowed. Each record needs at least one position, as front() on an
            // empty list is undefined.
            maxX = std::max(maxX, r.pos.front().X);
            maxY = std::max(maxY, r.pos.front().Y);
        }
        EXPECT_EQ(level.sizeX, maxX + 1);
        EXPECT_EQ(level.sizeY, maxY + 1);
        EXPECT_LE(level.sizeX, 9);
        EXPECT_LE(level.sizeY, 13);  // 13 rows keep scale 1
        // Levels 1 to 60 are solved by the table check already.
        if (n > 60) {
            EXPECT_EQ(levelcheck::Solver::Solve(level, {}).outcome, levelcheck::SolveResult::Outcome::Won);
        }
    }
}

TEST(ShippedLevelsTest, each_kind_of_piece_is_introduced_on_a_level_of_its_own) {
    // Level: the kind it introduces. base_const's LevelIdForGear (11) and
    // LevelIdForJelly (21) name the wheel and cube-group levels.
    for (int n = 1; n < 5; ++n) {
        const LevelData level = Load(n);
        EXPECT_FALSE(Has(level, NodeType::Saw) || Has(level, NodeType::Wheel) || Has(level, NodeType::Strange) ||
                     HasLock(level))
            << "Level" << n << " should hold plain arrows only";
    }
    EXPECT_TRUE(Has(Load(5), NodeType::Saw));
    EXPECT_TRUE(HasLock(Load(8)));
    EXPECT_TRUE(Has(Load(11), NodeType::Wheel));
    EXPECT_TRUE(Has(Load(21), NodeType::Strange));
    // With the checks above, these loops prove where a kind appears first: no wheel on levels 1 to
    // 10 and one on 11. Saws need no loop here, since the first loop already rules them out on
    // levels 1 to 4.
    for (int n = 1; n < 11; ++n) EXPECT_FALSE(Has(Load(n), NodeType::Wheel)) << n;
    for (int n = 1; n < 21; ++n) EXPECT_FALSE(Has(Load(n), NodeType::Strange)) << n;
    for (int n = 1; n < 8; ++n) EXPECT_FALSE(HasLock(Load(n))) << n;
}

TEST(ShippedLevelsTest, level_one_is_won_by_tapping_its_arrows_in_file_order) {
    // The tutorial hand points at the first arrow of the board after every removal.
    const LevelData level = Load(1);
    EXPECT_FALSE(Has(level, NodeType::Saw) || Has(level, NodeType::Wheel) || Has(level, NodeType::Strange));
    const auto r = levelcheck::Solver::Solve(level, {});
    ASSERT_EQ(r.outcome, levelcheck::SolveResult::Outcome::Won);
    // This must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(r.taps.size(), level.nodeDataArray.size());
    for (std::size_t i = 0; i < r.taps.size(); ++i) {
        // The solver returns a single tap list, so if several orders win in equally few steps,
        // this also depends on which one it picks.
        EXPECT_EQ(r.taps[i].x, level.nodeDataArray[i].pos.front().X);
        EXPECT_EQ(r.taps[i].y, level.nodeDataArray[i].pos.front().Y);
    }
}
