/*
 * Runs the level checker's command line inside the test process and compares its exit status and
 * printed text with what is expected. A test writes level files into a scratch folder with File,
 * passes their paths to Run, and then reads the results from out and err, which Run empties first,
 * so one run's text must be checked before the next run starts. The status is 0 for levels that
 * can be won and for completed replays, 1 when some level cannot be won, and 2 for bad arguments
 * or unreadable files.
 */
#include "tools/levelcheck/CommandLine.h"

#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using levelcheck::CommandLine;

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. Within one process the tests share this name one after another, so TearDown has
        // to delete the folder for the next test to start empty.
        _dir = std::filesystem::temp_directory_path() / ("levelcheck_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::string File(const std::string& name, const std::string& text) {
        const auto path = _dir / name;
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the tool opens it.
        std::ofstream(path) << text;
        return path.string();
    }

    int Run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        return CommandLine::Run(args, out, err);
    }

    std::ostringstream out, err;

private:
    std::filesystem::path _dir;
};

// Two arrows in a row and a saw: the right one leaves, the left one slides into the saw.
const char* Winnable = R"({"sizeX":4,"sizeY":2,"nodeDataArray":[
  {"pos":[{"X":0,"Y":0}],"dir":2,"type":1},
  {"pos":[{"X":1,"Y":0}],"dir":4,"type":1},
  {"pos":[{"X":3,"Y":0}],"type":2},
  {"pos":[{"X":0,"Y":1}],"type":2}]})";

// Direction 2 faces right and 1 faces left, so the two arrows face each other on neighbouring
// cells, and neither can leave or slide.
const char* Stuck = R"({"sizeX":2,"sizeY":2,"nodeDataArray":[
  {"pos":[{"X":0,"Y":0}],"dir":2},{"pos":[{"X":1,"Y":0}],"dir":1}]})";

} // namespace

TEST_F(CommandLineTest, exit_status_says_whether_every_file_can_be_won) {
    const std::string good = File("good.json", Winnable), stuck = File("stuck.json", Stuck);
    EXPECT_EQ(Run({good}), 0);
    EXPECT_EQ(out.str(), good + ": can be won: fewest steps 2, taps: 1,0 0,0\n");
    EXPECT_EQ(Run({"--steps", "2", good}), 0);
    // The level needs two steps, so a budget of 2 passes and 1 is the largest budget that fails.
    // The status is the same as for a level that can never be won; the text tells the two apart.
    EXPECT_EQ(Run({"--steps", "1", good}), 1);
    EXPECT_NE(out.str().find("cannot be won within 1 steps"), std::string::npos);
    // One level that cannot be won decides the status of the whole run, even after a good one.
    EXPECT_EQ(Run({good, stuck}), 1);
    EXPECT_NE(out.str().find(stuck + ": cannot be won ("), std::string::npos);
}

TEST_F(CommandLineTest, bad_input_is_a_clear_error_with_status_2) {
    const std::string good = File("good.json", Winnable);
    const std::string folder = File("folder.json", "");
    // File is used here just to get a path. The file it made must go first, because a directory
    // cannot be created where a regular file stands.
    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    const std::string huge = File("huge.json", Winnable);
    // One byte over the limit is the smallest size that must be refused. The file still begins
    // with a winnable level, so the refusal has to come from its size.
    std::filesystem::resize_file(huge, pk::MaxDataFileBytes + 1);  // sparse: costs no disk
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // File runs while this table is being built, so the level files exist before the first Run. In
    // the last row a winnable level comes first, and the folder after it must still turn the
    // status into 2.
    const Case cases[] = {
        {{}, "no level file given"},
        {{"--steps", "-3", good}, "--steps needs a whole number"},
        {{"--steps"}, "--steps needs a value"},
        {{"--bogus", good}, "unknown option --bogus"},
        {{"--replay", "0,0", good, good}, "exactly one level file"},
        {{"--replay", "0,0 x", good}, "action 2 \"x\""},
        {{"--tables", "--challenge"}, "--tables takes no other option"},
        {{File("syntax.json", "{\"nodeDataArray\": [")}, "not valid JSON"},
        {{File("kind.json", R"({"sizeX":1,"sizeY":1,"nodeDataArray":[{"pos":"none"}]})")}, "nodeDataArray[0].pos"},
        {{File("twice.json", R"({"sizeX":1,"sizeY":1,"nodeDataArray":[{"pos":[{"X":0,"Y":0}],"dir":1},
            {"pos":[{"X":0,"Y":0}],"dir":2}]})")}, "two pieces on cell"},
        {{File("nodir.json", R"({"sizeX":1,"sizeY":1,"nodeDataArray":[{"pos":[{"X":0,"Y":0}]}]})")}, "direction 0"},
        {{"/nonexistent/level.json"}, "/nonexistent/level.json: cannot be read: No such file"},
        // Hostile files: each message names the file.
        {{File("overflow.json", R"({"sizeX":1e999})")}, "overflow.json: field 'sizeX': not valid JSON: "},
        {{File("deep.json", R"({"sizeX":2,"sizeY":1,"nodeDataArray":[{"pos":[{"X":0,"Y":-1e999}]}]})")},
         "deep.json: field 'nodeDataArray[0].pos[0].Y': not valid JSON"},
        {{File("e300.json", R"({"sizeX":1e300,"sizeY":1})")}, "e300.json: field 'sizeX': integer out of range"},
        {{File("utf8.json", "{\"nodeDataArray\":[{\"cubeGroup\":\"\xc3\"}]}")}, "utf8.json: not valid JSON at byte"},
        {{folder}, "folder.json: cannot be read: it is a folder"},
        {{"--replay", "0,0", folder}, "folder.json: cannot be read: it is a folder"},
        {{huge}, "huge.json: cannot be read: larger than 16777216 bytes"},
        {{good, folder}, "folder.json: cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.args), 2);
        // Messages are matched as fragments because the full text may hold the scratch folder's
        // path, which changes with the process id.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST_F(CommandLineTest, replay_prints_events_board_steps_and_status_after_each_action) {
    const std::string good = File("good.json", Winnable);
    ASSERT_EQ(Run({"--steps", "5", "--replay", "5,5 1,0 0,0", good}), 0) << err.str();
    // Rows are printed from the highest Y down, with the X digits below row 0. The tap off the
    // board leaves the budget at 5, and the next two taps cost one step each, down to 3. In the
    // last action the arrow is named by the cell it slid to, (2, 0), although the tap was on 0,0.
    const std::string expected =
        "start\n"
        "1 S...\n"
        "0 >^.S\n"
        "  0123\n"
        "steps left: 5\n"
        "status: Playing\n"
        "\n#1 5,5\n"
        "  (a cell off the board: the tap does nothing)\n"
        "1 S...\n"
        "0 >^.S\n"
        "  0123\n"
        "steps left: 5\n"
        "status: Playing\n"
        "\n#2 1,0\n"
        "  NodeWillMoveOutEvent(Arrow(1, 0))\n"
        "  NodeRemovedEvent(Arrow(1, 0))\n"
        "  NodeClickEndedEvent(Arrow(1, 0))\n"
        "  LevelDeadlockedEvent(false)\n"
        "1 S...\n"
        "0 >..S\n"
        "  0123\n"
        "steps left: 4\n"
        "status: Playing, not deadlocked\n"
        "\n#3 0,0\n"
        "  NodeMovedEvent(Arrow(2, 0), (2, 0))\n"
        "  NodeWillDestroyEvent(Arrow(2, 0), (0, 0))\n"
        "  NodeRemovedEvent(Arrow(2, 0))\n"
        "  NodeClickEndedEvent(Arrow(2, 0))\n"
        "1 S...\n"
        "0 ...S\n"
        "  0123\n"
        "steps left: 3\n"
        "status: Victory\n";
    EXPECT_EQ(out.str(), expected);
}

TEST_F(CommandLineTest, replay_shows_locks_and_a_refused_hammer) {
    const std::string locked = File("locked.json", R"({"sizeX":3,"sizeY":2,"nodeDataArray":[
        {"pos":[{"X":0,"Y":0}],"dir":4,"blockCount":2},{"pos":[{"X":2,"Y":1}],"type":2}]})");
    // Status 0 here does not mean a win: the saw refuses the hammer and the locked arrow stays
    // where it is. That arrow is drawn as U where an unlocked one facing up is ^, and the tap on
    // it prints "(no events)" since its cell is neither empty nor off the board.
    ASSERT_EQ(Run({"--replay", "h:2,1 0,0", locked}), 0) << err.str();
    const std::string s = out.str();
    EXPECT_NE(s.find("1 ..S\n0 U..\n"), std::string::npos) << s;
    EXPECT_NE(s.find("lock (0, 0) Arrow: 2 left\n"), std::string::npos);
    EXPECT_NE(s.find("#1 h:2,1\n  (the hammer cannot take this cell)\n"), std::string::npos);
    EXPECT_NE(s.find("#2 0,0\n  (no events)\n"), std::string::npos);
}

TEST_F(CommandLineTest, help_documents_the_board_legend) {
    EXPECT_EQ(Run({"--help"}), 0);
    for (const char* part : {"--replay", "--tables", "< > ^ v", "L R U D", "l r u d", "Exit status"})
        EXPECT_NE(out.str().find(part), std::string::npos) << part;
}

TEST_F(CommandLineTest, replay_names_taps_that_find_no_piece_and_lists_cube_cells) {
    // A cube group of two cells facing right, with room to leave, and a saw that makes the board 3 x 3.
    const std::string cubes = File("cubes.json", R"({"sizeX":3,"sizeY":3,"nodeDataArray":[
        {"pos":[{"X":0,"Y":0}],"dir":2,"type":4,"cubeGroup":"a"},
        {"pos":[{"X":0,"Y":1}],"dir":2,"type":4,"cubeGroup":"a"},
        {"pos":[{"X":2,"Y":2}],"type":2}]})");
    // On a 3 x 3 board, 3,0 and 0,3 are the first cells past each edge, so a bound that is off by
    // one shows up here. The last tap hits one cube, yet its event must list both cells of the
    // group.
    ASSERT_EQ(Run({"--replay", "1,1 3,0 0,3 0,1", cubes}), 0) << err.str();
    const std::string s = out.str();
    EXPECT_NE(s.find("#1 1,1\n  (an empty cell: the tap does nothing)\n"), std::string::npos) << s;
    for (const char* off : {"#2 3,0\n", "#3 0,3\n"})
        EXPECT_NE(s.find(std::string(off) + "  (a cell off the board: the tap does nothing)\n"), std::string::npos)
            << off;
    EXPECT_NE(s.find("StrangeNodeWillMoveOutEvent([Cube(0, 0), Cube(0, 1)], [(0, 0), (0, 1)])"), std::string::npos)
        << s;
}
