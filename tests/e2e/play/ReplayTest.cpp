// A scripted run is a replay: the same script on the same data folder gives
// the same session, draw for draw. Level 31 draws which arrow becomes the
// special gold block (a rewarded video is ready, the board is past the
// feature's level), so two runs of one play of it must send the same
// analytics lines and print the same output.
#include "PlayScript.h"

#include "platform/storage/SqlitePrefStore.h"
#include "tests/support/FileText.h"
#include "tools/levelcheck/CheckedBoard.h"
#include "tools/levelcheck/LevelFile.h"
#include "tools/levelcheck/Solver.h"

#include <string>
#include <vector>

namespace {
using namespace e2eplay;

constexpr int kLevel = 31;

class ReplayTest : public ProgramRunner {
protected:
    // A fresh data folder each run: the install id is drawn anew too.
    Outcome Play(const std::string& script) {
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        {
            pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
            store.SetInt("User.maxLv", kLevel);
            // Far from the next player level, whose box would take the taps.
            store.SetInt("Bag.userLevel", 20);
            store.SetString("Skin.unLockSkins", "[1,2,3,4,5,6]");
            store.SetString("Skin.alreadyGetSkins", "[1,2,3,4,5,6]");
        }
        return RunWithAssets({"--headless", "--script", Write("play.txt", script).string()});
    }
    // Every analytics service's lines, service by service.
    std::string Analytics() const {
        std::string all;
        for (const char* service : {"appsflyer", "facebook", "firebase", "thinkinganalytics"})
            all += std::string(service) + ":\n" + pk::test::Slurp(folder / "data" / "analytics" / (std::string(service) + ".jsonl"));
        return all;
    }
};

TEST_F(ReplayTest, the_same_script_plays_the_same_session_twice) {
    const int shape = LevelShape(kLevel);
    ASSERT_GT(shape, 0);
    const gp::LevelData data =
        levelcheck::LevelFile::Load(fs::path(PLONKIT_ASSETS_DIR) / "LevelData" / ("Level" + std::to_string(shape) + ".json"));
    const levelcheck::SolveResult solved = levelcheck::Solver::Solve(data, {});
    ASSERT_EQ(solved.outcome, levelcheck::SolveResult::Outcome::Won);
    levelcheck::CheckedBoard checked(data, false);
    checked.BuildFromFile();
    const BoardOnScreen board(data, checked.Board().Nodes());
    // The first locked piece of a player's career brings its guidance box.
    const std::string script = Script(solved.taps, board, true, true).script;

    const Outcome first = Play(script);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string firstLines = Analytics();
    ASSERT_NE(firstLines.find("Level_Start"), std::string::npos) << firstLines.substr(0, 2000);
    // The gold of a special block: the draws were met, not played around.
    EXPECT_NE(firstLines.find("\"Type\":\"AdRewardItem\""), std::string::npos) << firstLines;

    const Outcome second = Play(script);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(Analytics() == firstLines) << "the second run's analytics differ from the first's";
    EXPECT_EQ(second.output, first.output);
}

} // namespace
