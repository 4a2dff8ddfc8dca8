/*
 * Checks how level files become pieces, which files are refused, and what is loaded in their
 * place. The fixture points the resource root at a fresh temporary folder, so a test first writes
 * its level files there and then loads by number, getting back the pieces, the parsed record and
 * the number of the level really read. Tests that need a known replacement install a FixedSource
 * in the global random engine before loading. Root, engine and log switch are shared by the whole
 * process, so teardown resets them after each test.
 */
#include "BoardFixture.h"
#include "game/gameplay/model/ReadLevelData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <unistd.h>

using namespace boardtest;

namespace {

// Answers every integer draw with one value.
class FixedSource : public pk::RandomSource {
public:
    explicit FixedSource(int value) : _value(value) {}
    // Both bounds are ignored, so the value given must lie in the range the caller draws from.
    int Range(int, int) override { return _value; }
    float Range(float minInclusive, float) override { return minInclusive; }

private:
    int _value;
};

// The records are pasted in as they are, with the caller's own commas, so a test can pass broken
// JSON. Cells are not checked against the sizes, and a size of 0 or below is written as given.
std::string LevelText(const std::string& records, int sizeX = 5, int sizeY = 5) {
    return R"({"time": 1700000000000, "sizeX": )" + std::to_string(sizeX) + R"(, "sizeY": )" + std::to_string(sizeY) +
           R"(, "nodeDataArray": [)" + records + "]}";
}

std::string SawAt(int x, int y) {
    return R"({"type": 2, "pos": [{"X": )" + std::to_string(x) + R"(, "Y": )" + std::to_string(y) + "}]}";
}

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = pk::Resources::Root();
        // Process id and test name together keep the folders apart when several test processes run
        // at once.
        _root = std::filesystem::temp_directory_path() /
                ("pk_levels_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "LevelData");
        pk::Resources::SetRoot(_root);
        _logWasOn = pk::Log::Enabled();
        pk::Log::SetEnabled(false);
    }
    void TearDown() override {
        pk::Resources::SetRoot(_oldRoot);
        // Drops a FixedSource the test installed; otherwise later tests would inherit its constant
        // draws.
        pk::Random::SetEngine(nullptr);
        pk::Log::SetEnabled(_logWasOn);
        std::filesystem::remove_all(_root);
    }
    // Replaces the whole file, so a loop can reuse one number. The temporary stream closes at the
    // end of the statement, before anything is loaded.
    void Write(int number, const std::string& text) {
        std::ofstream(_root / "LevelData" / ("Level" + std::to_string(number) + ".json")) << text;
    }

    struct Read {
        std::vector<std::unique_ptr<NodeBase>> nodes;
        LevelData data;
        int index = 0;
    };
    // The reader fills the record and the index through references and returns the pieces, so a
    // test can tell from the index whether it got the file it asked for, a replacement or NoLevel.
    Read Load(int number) {
        Read r;
        r.nodes = ReadLevelData::ReadLevelDataFromJson(number, r.data, r.index);
        return r;
    }

private:
    std::filesystem::path _root, _oldRoot;
    bool _logWasOn = true;
};

} // namespace

TEST_F(ReaderTest, reads_a_file_with_its_root_record_and_log_line) {
    Write(5, LevelText(SawAt(1, 1) + "," + SawAt(3, 0), 7, 9));
    pk::Log::Capture log;

    auto r = Load(5);

    EXPECT_EQ(r.index, 5);
    EXPECT_EQ(r.data.sizeX, 7);
    EXPECT_EQ(r.data.sizeY, 9);
    // 1700000000000 is far above the 32-bit maximum of 2147483647, so this fails if the time is
    // narrowed on the way.
    EXPECT_EQ(r.data.time, 1700000000000);
    ASSERT_EQ(r.nodes.size(), 2u);
    EXPECT_EQ(r.nodes[1]->Index(), (Vector2Int{3, 0}));
    ASSERT_EQ(log.Entries().size(), 1u);
    // The first number is the level loaded, the second the level asked for; they differ when a
    // replacement is used.
    EXPECT_EQ(log.Entries()[0].text, "加载了 Level5 的数据，生成关卡Level5");
    EXPECT_EQ(log.Entries()[0].level, pk::LogLevel::Info);
}

TEST_F(ReaderTest, records_become_pieces) {
    struct Case {
        const char* name;
        const char* record;
        std::optional<NodeType> type;  // nothing: the record makes no piece
        Vector2Int cell{};
        Direction dir = Direction::None;
        const char* color = "";
        int lock = 0;
        const char* group = "";
    };
    // Without a type the record is an arrow; 2, 3 and 4 give a saw, a wheel and a cube cell. The
    // dir values 1, 2, 4 and 8 mean left, right, up and down. A dir of 99 does no harm on a saw,
    // which reads none. Type 7 is skipped even with an empty pos, which on a known type would get
    // the file refused.
    const Case cases[] = {
        {"no type is an arrow", R"({"pos": [{"X": 1, "Y": 2}], "dir": 2, "color": "red"})", NodeType::Arrow, {1, 2}, R,
         "red"},
        {"several pos: the first is used", R"({"pos": [{"X": 3, "Y": 0}, {"X": 0, "Y": 4}], "dir": 4})",
         NodeType::Arrow, {3, 0}, U},
        {"blockCount 0: no lock", R"({"pos": [{"X": 0, "Y": 0}], "dir": 1, "blockCount": 0})", NodeType::Arrow, {0, 0},
         L},
        {"negative blockCount: no lock", R"({"pos": [{"X": 0, "Y": 0}], "dir": 1, "blockCount": -3})", NodeType::Arrow,
         {0, 0}, L},
        {"blockCount above 0 locks", R"({"pos": [{"X": 0, "Y": 0}], "dir": 8, "blockCount": 2})", NodeType::Arrow,
         {0, 0}, D, "", 2},
        {"a saw reads no direction", R"({"type": 2, "pos": [{"X": 2, "Y": 2}], "dir": 99, "blockCount": 1})",
         NodeType::Saw, {2, 2}, Direction::None, "", 1},
        {"a wheel", R"({"type": 3, "pos": [{"X": 2, "Y": 1}], "wheel": {"Right": 1, "Up": 2, "Down": 3, "Left": 4}})",
         NodeType::Wheel, {2, 1}},
        {"no cubeGroup is the empty key", R"({"type": 4, "pos": [{"X": 4, "Y": 4}], "dir": 2, "color": "blue"})",
         NodeType::Strange, {4, 4}, R, "blue"},
        {"a cube cell with its group", R"({"type": 4, "pos": [{"X": 4, "Y": 4}], "dir": 1, "cubeGroup": "g7"})",
         NodeType::Strange, {4, 4}, L, "", 0, "g7"},
        {"an unknown type is skipped", R"({"type": 7, "pos": []})", std::nullopt},
        {"type 0 is skipped", R"({"type": 0, "pos": [{"X": 0, "Y": 0}], "dir": 1})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(5, LevelText(c.record));
        auto r = Load(5);
        // A refused file with no replacement on disk also gives no pieces, so without this check
        // the rows that expect a skipped record could pass for the wrong reason.
        ASSERT_EQ(r.index, 5);
        if (!c.type) {
            EXPECT_TRUE(r.nodes.empty());
            continue;
        }
        ASSERT_EQ(r.nodes.size(), 1u);
        const NodeBase& node = *r.nodes[0];
        EXPECT_EQ(node.Type(), *c.type);
        EXPECT_EQ(node.Index(), c.cell);
        if (c.lock > 0) {
            ASSERT_NE(node.Blocker(), nullptr);
            EXPECT_EQ(node.Blocker()->TotalCount(), c.lock);
            EXPECT_EQ(node.Blocker()->LeftCount(), c.lock);
            EXPECT_EQ(node.Blocker()->Node(), &node);
            EXPECT_FALSE(node.Blocker()->IsNodeHammered());
            EXPECT_TRUE(node.Blocked());
        } else {
            EXPECT_EQ(node.Blocker(), nullptr);
        }
        if (auto* arrow = dynamic_cast<const ArrowNode*>(&node)) {
            EXPECT_EQ(arrow->Direction(), c.dir);
            EXPECT_EQ(arrow->ColorInfo(), c.color);
            EXPECT_FALSE(arrow->IsSpecial());
            EXPECT_FALSE(arrow->IsHaveKey());
        }
        if (auto* cube = dynamic_cast<const StrangeNode*>(&node)) {
            EXPECT_EQ(cube->Direction(), c.dir);
            EXPECT_EQ(cube->ColorInfo(), c.color);
            EXPECT_EQ(cube->CubeGroup(), c.group);
        }
        if (auto* wheel = dynamic_cast<const WheelNode*>(&node)) {
            ASSERT_TRUE(wheel->WheelInfo());
            EXPECT_EQ(wheel->WheelInfo()->Right, 1);
            EXPECT_EQ(wheel->WheelInfo()->Up, 2);
            EXPECT_EQ(wheel->WheelInfo()->Down, 3);
            EXPECT_EQ(wheel->WheelInfo()->Left, 4);
        }
    }
}

TEST_F(ReaderTest, malformed_files_are_refused_with_their_fault_and_replaced) {
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    const std::string arrow = R"({"pos": [{"X": 1, "Y": 1}], "dir": 2})";
    // Record numbers in the messages count from 0. Missing sizes read as 0 and fail the same check
    // as a written 0. 1e999 overflows a double and counts as invalid JSON, even in a second pos
    // that would not place the piece; 1e300 fits a double but no integer field, hence the other
    // message. The 100000 open brackets are reported at byte 100001, just past the last one. In
    // the cube case an h cell stands between the two g records, so directions must be compared by
    // group, not between neighbouring records.
    const Case cases[] = {
        {"empty pos", LevelText(R"({"pos": [], "dir": 2})"), "nodeDataArray[0]: empty \"pos\""},
        {"no pos", LevelText(arrow + R"(, {"type": 2})"), "nodeDataArray[1]: empty \"pos\""},
        {"negative cell", LevelText(R"({"pos": [{"X": 0, "Y": -1}], "dir": 2})"), "negative cell (0, -1)"},
        {"cell beyond the largest board", LevelText(R"({"pos": [{"X": 5000, "Y": 0}], "dir": 2})"),
         "cell (5000, 0) beyond the largest board side"},
        {"two pieces on one cell", LevelText(arrow + "," + SawAt(1, 1)), "nodeDataArray[1]: two pieces on cell (1, 1)"},
        {"a wheel without wheel", LevelText(R"({"type": 3, "pos": [{"X": 1, "Y": 1}]})"),
         "wheel record without \"wheel\""},
        {"a wheel with a null wheel", LevelText(R"({"type": 3, "pos": [{"X": 1, "Y": 1}], "wheel": null})"),
         "wheel record without \"wheel\""},
        {"an arrow without a direction", LevelText(R"({"pos": [{"X": 1, "Y": 1}]})"),
         "direction 0 is not Left, Right, Up or Down"},
        {"an arrow with direction 3", LevelText(R"({"pos": [{"X": 1, "Y": 1}], "dir": 3})"), "direction 3 is not"},
        {"a cube cell with direction 16", LevelText(R"({"type": 4, "pos": [{"X": 1, "Y": 1}], "dir": 16})"),
         "direction 16 is not"},
        {"sizeX 0", LevelText(arrow, 0, 5), "\"sizeX\" is 0, below 1"},
        {"sizeY negative", LevelText(arrow, 5, -2), "\"sizeY\" is -2, below 1"},
        {"no sizes", R"({"nodeDataArray": []})", "\"sizeX\" is 0, below 1"},
        {"not JSON", "{\"sizeX\": 5,", "LevelData/Level5"},
        {"a field of the wrong kind", LevelText(R"({"pos": [{"X": 1, "Y": 1}], "dir": "left"})"),
         "nodeDataArray[0].dir"},
        {"a cell too large for JSON", LevelText(arrow + R"(, {"pos": [{"X": 1, "Y": 2}, {"X": 1e999, "Y": 1}], "dir": 2})"),
         "LevelData/Level5: field 'nodeDataArray[1].pos[1].X': not valid JSON"},
        {"a time too large for JSON", R"({"time": -1e999})", "LevelData/Level5: field 'time': not valid JSON"},
        {"a direction written as 1e300", LevelText(R"({"pos": [{"X": 1, "Y": 1}], "dir": 1e300})"),
         "field 'nodeDataArray[0].dir': integer out of range"},
        {"nested deeper than any level", std::string(100000, '['), "LevelData/Level5: not valid JSON at byte 100001"},
        {"a cube group pointing two ways",
         LevelText(R"({"type": 4, "pos": [{"X": 1, "Y": 1}], "dir": 2, "cubeGroup": "g"},
                      {"type": 4, "pos": [{"X": 1, "Y": 2}], "dir": 2, "cubeGroup": "h"},
                      {"type": 4, "pos": [{"X": 2, "Y": 1}], "dir": 4, "cubeGroup": "g"})"),
         "cube group \"g\" points different ways at (1, 1) and (2, 1)"},
        // The up arm reaches 2 (to the arrow at (1, 3)) and turns right onto (3, 1).
        {"a wheel where another wheel's arm lands after a turn",
         LevelText(R"({"type": 3, "pos": [{"X": 1, "Y": 1}], "wheel": {"Right": 0, "Up": 2, "Down": 0, "Left": 0}},
                      {"pos": [{"X": 1, "Y": 3}], "dir": 1},
                      {"type": 3, "pos": [{"X": 3, "Y": 1}], "wheel": {"Right": 0, "Up": 0, "Down": 0, "Left": 0}})"),
         "wheel at (3, 1) stands on an arm of the wheel at (1, 1)"},
    };
    pk::Random::SetEngine(std::make_unique<FixedSource>(0));  // the replacement is Level2
    // None of the refused files has a piece on (2, 2), so finding one there proves that the pieces
    // come from Level2.
    Write(2, LevelText(SawAt(2, 2)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(5, c.text);
        pk::Log::Capture log;

        auto r = Load(5);

        EXPECT_EQ(r.index, 2);
        ASSERT_EQ(r.nodes.size(), 1u);
        EXPECT_EQ(r.nodes[0]->Index(), (Vector2Int{2, 2}));
        EXPECT_TRUE(log.Contains("LevelData/Level5", pk::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.fault, pk::LogLevel::Error)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
        EXPECT_TRUE(log.Contains("加载了 Level2 的数据，生成关卡Level5", pk::LogLevel::Info));
    }
}

TEST_F(ReaderTest, a_file_that_cannot_be_read_whole_is_refused_naming_it_and_replaced) {
    enum class Kind { Folder, OverCap };
    const std::pair<Kind, const char*> cases[] = {
        {Kind::Folder, "Level5.json: cannot be read: it is a folder"},
        {Kind::OverCap, "Level5.json: cannot be read: larger than 16777216 bytes"},
    };
    pk::Random::SetEngine(std::make_unique<FixedSource>(0));  // the replacement is Level2
    Write(2, LevelText(SawAt(2, 2)));
    const auto file = pk::Resources::Root() / "LevelData" / "Level5.json";
    for (const auto& [kind, fault] : cases) {
        SCOPED_TRACE(fault);
        // The round before may have left a folder under this name, which would keep the next file
        // from being opened. On the first round there is nothing to remove, and that is no error.
        std::filesystem::remove_all(file);
        if (kind == Kind::Folder) {
            std::filesystem::create_directory(file);
        } else {
            Write(5, LevelText(SawAt(1, 1)));
            // One byte over the cap, 16777217 in all. The file begins with a sound level, and the
            // expected text shows that its size is what gets it refused.
            std::filesystem::resize_file(file, pk::MaxDataFileBytes + 1);  // sparse: costs no disk
        }
        pk::Log::Capture log;

        auto r = Load(5);

        EXPECT_EQ(r.index, 2);
        ASSERT_EQ(r.nodes.size(), 1u);
        EXPECT_TRUE(log.Contains(fault, pk::LogLevel::Error));
    }
}

TEST_F(ReaderTest, missing_file_loads_a_replacement_from_2_to_60_and_reports_it) {
    // Each level N has its saw at x = N, on a board 61 wide so that 60 still fits; the cell then
    // tells which file was read. Levels 36 and 44 are written as well, so their absence from the
    // results must come from the draw.
    for (int n = 2; n <= 60; ++n) Write(n, LevelText(SawAt(n, 0), 61, 1));
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        pk::Random::Seed(seed);
        pk::Log::Capture log;
        auto r = Load(999);
        EXPECT_GE(r.index, 2);
        EXPECT_LE(r.index, 60);
        EXPECT_NE(r.index, 36);
        EXPECT_NE(r.index, 44);
        ASSERT_EQ(r.nodes.size(), 1u);
        EXPECT_EQ(r.nodes[0]->Index().x, r.index);  // the pieces are the replacement's
        EXPECT_TRUE(log.Contains("加载了 Level" + std::to_string(r.index) + " 的数据，生成关卡Level999", pk::LogLevel::Info));
    }
}

TEST_F(ReaderTest, replacement_draw_covers_2_to_60_except_36_and_44) {
    struct Case {
        int draw, number;
    };
    // From 2 to 60 there are 59 numbers, 57 without 36 and 44, so draws run from 0 to 56. Draws up
    // to 33 add 2 (33 gives 35), 34 to 40 add 3 to step over 36 (34 gives 37), and from 41 on they
    // add 4 to step over 44 as well (41 gives 45).
    for (const Case c : {Case{0, 2}, {33, 35}, {34, 37}, {40, 43}, {41, 45}, {56, 60}}) {
        pk::Random::SetEngine(std::make_unique<FixedSource>(c.draw));
        EXPECT_EQ(ReadLevelData::DrawReplacement(), c.number) << c.draw;
    }
    pk::Random::Seed(11);
    std::set<int> seen;
    // 5000 draws over 57 numbers are about 88 for each, so a gap in the set points to the mapping
    // rather than to chance.
    for (int i = 0; i < 5000; ++i) seen.insert(ReadLevelData::DrawReplacement());
    std::set<int> allowed;
    for (int n = 2; n <= 60; ++n)
        if (n != 36 && n != 44) allowed.insert(n);
    EXPECT_EQ(seen, allowed);
}

TEST_F(ReaderTest, replacement_missing_or_invalid_too_gives_an_empty_board_once) {
    struct Case {
        const char* name;
        std::optional<std::string> replacement;
    };
    const Case cases[] = {{"missing", std::nullopt}, {"invalid", LevelText(R"({"pos": []})")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pk::Random::SetEngine(std::make_unique<FixedSource>(1));  // Level3
        std::filesystem::remove(std::filesystem::path(pk::Resources::Root()) / "LevelData" / "Level3.json");
        if (c.replacement) Write(3, *c.replacement);
        pk::Log::Capture log;

        auto r = Load(77);

        // The source would name Level3 on a second draw too, so the reader has to stop after one
        // replacement instead of drawing until something loads.
        EXPECT_EQ(r.index, ReadLevelData::NoLevel);
        EXPECT_TRUE(r.nodes.empty());
        // The invalid Level3 does hold one record, so its parsed data must not be left in the
        // result.
        EXPECT_TRUE(r.data.nodeDataArray.empty());
        EXPECT_TRUE(log.Contains("no level loaded for LevelData/Level77", pk::LogLevel::Error));
        EXPECT_FALSE(log.Contains("加载了"));
    }
}

TEST_F(ReaderTest, a_file_read_builds_its_board) {
    Write(8, LevelText(R"({"pos": [{"X": 0, "Y": 0}], "dir": 2}, {"type": 4, "pos": [{"X": 2, "Y": 0}], "dir": 4, "cubeGroup": "a"},
                          {"type": 4, "pos": [{"X": 2, "Y": 1}], "dir": 4, "cubeGroup": "a"},
                          {"type": 3, "pos": [{"X": 4, "Y": 4}], "wheel": {"Right": 0, "Up": 0, "Down": 2, "Left": 0}},
                          {"type": 2, "pos": [{"X": 4, "Y": 3}], "blockCount": 1})"));
    auto r = Load(8);
    Level level;
    level.Init(r.index, 20);
    level.Setup(std::move(r.nodes));
    // Run after Setup, because an arm is made of the pieces standing on it and they must be on the
    // board first.
    level.UpdateWheelInfo();

    EXPECT_EQ(level.Nodes().size(), 5u);
    EXPECT_EQ(level.LevelDataId(), 8);
    EXPECT_EQ(level.Steps(), 20);
    EXPECT_EQ(level.GetStrangeNodeManager().GetGroup("a").size(), 2u);
    const auto& arms = static_cast<WheelNode*>(level.GetNode({4, 4}))->AllLockedPoint();
    // The down arm has length 2 in the file, covering (4, 3) and (4, 2), but just (4, 3) holds a
    // piece, the locked saw, so the arm is that one cell.
    EXPECT_EQ(arms[D], (std::vector<Vector2Int>{{4, 3}}));
    EXPECT_FALSE(level.IsDeadlock());
}

TEST_F(ReaderTest, wheels_beyond_each_others_arms_are_accepted) {
    // The up arm's file length is 3, but no piece stands on it: it is empty and reaches nowhere.
    Write(6, LevelText(R"({"type": 3, "pos": [{"X": 1, "Y": 1}], "wheel": {"Right": 0, "Up": 3, "Down": 0, "Left": 0}},
                          {"type": 3, "pos": [{"X": 3, "Y": 1}], "wheel": {"Right": 1, "Up": 0, "Down": 0, "Left": 0}},
                          {"pos": [{"X": 4, "Y": 1}], "dir": 4},
                          {"type": 3, "pos": [{"X": 2, "Y": 4}], "wheel": {"Right": 1, "Up": 0, "Down": 0, "Left": 0}},
                          {"pos": [{"X": 3, "Y": 4}], "dir": 4})"));
    auto r = Load(6);
    // The other two arms have length 1 and end on the arrows at (4, 1) and (3, 4). An index of 6
    // shows that the file itself was accepted, not a replacement.
    EXPECT_EQ(r.index, 6);
    EXPECT_EQ(r.nodes.size(), 5u);
}
