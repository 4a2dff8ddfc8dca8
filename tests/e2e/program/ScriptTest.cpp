/*
 * Covers pointer scripts given with --script: how they set the length of a run, and how a script
 * that cannot be used is reported. The scripts are written into the test's folder and the
 * program's output is compared with the expected line. A refused script must end with exit code 2
 * before a frame is run, and its bytes must reach the output only in escaped form.
 */
#include "../ProgramRunner.h"

#include "platform/storage/Resources.h"

#include <algorithm>
#include <vector>

namespace {

// A tap beside the board in frame 4 (down in 3, up in 4): the script's own length, whatever the scene.
constexpr const char* kOneClick = "frames 2\ndown mouse 10 10\nframes 1\nup mouse 10 10\n";

class ScriptTest : public ProgramRunner {};

TEST_F(ScriptTest, the_script_sets_how_long_the_run_lasts) {
    const fs::path script = Write("click.txt", kOneClick);
    struct Case {
        std::vector<std::string> args;
        const char* ran;
    };
    // --frames decides when it is given, whether shorter or longer than the script. Otherwise the
    // later of script end and screenshot frame counts: 4 against @9 gives 9, 4 against @1 gives 4.
    // The newline after "ran 7 frames" makes sure that no remark about the script follows.
    const Case cases[] = {
        {{"--headless"}, "ran 4 frames, the script ended"},
        {{"--headless", "--frames", "2"}, "ran 2 frames, before the script ended"},
        {{"--headless", "--frames", "7"}, "ran 7 frames\n"},
        {{"--screenshot", (folder / "late.png").string() + "@9"}, "ran 9 frames, the script ended"},
        {{"--screenshot", (folder / "early.png").string() + "@1"}, "ran 4 frames, the script ended"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--script", script.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = RunWithAssets(args);
        SCOPED_TRACE(c.ran);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.ran), std::string::npos) << run.output;
    }
}

TEST_F(ScriptTest, a_bad_script_is_refused_before_the_run) {
    enum class Kind { Text, Binary, Missing, Folder, OverCap };
    struct Case {
        Kind kind;
        // Set for Kind::Text only; the other kinds make their own file, or none, and leave it
        // null.
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {Kind::Text, "frames 2\nfly mouse 1 2\n", "click.txt: pointer script line 2: unknown step \"fly\""},
        {Kind::Text, "# a comment\n\ndown mouse 360\n", "click.txt: pointer script line 3: \"down\" needs ID X Y"},
        {Kind::Text, "frames 0\n", "click.txt: pointer script line 1: \"frames\" needs one whole number"},
        {Kind::Binary, nullptr, "click.txt: pointer script line 1: unknown step \"\\x7fELF\\x02\\x01\\x01\\x1b[2J\\x00\\x00\\x9b\\x90\\x90"},
        {Kind::Missing, nullptr, "click.txt: cannot be read: No such file"},
        {Kind::Folder, nullptr, "click.txt: cannot be read: it is a folder"},
        {Kind::OverCap, nullptr, "click.txt: cannot be read: larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The cases share one name, and the one before may have left a file or a folder there.
        // Kind::Missing relies on this step alone.
        fs::remove_all(folder / "click.txt");
        if (c.kind == Kind::Text) Write("click.txt", c.script);
        if (c.kind == Kind::Binary) {
            // The start of a program file: a terminal would act on its escape bytes.
            std::string bytes("\x7f" "ELF\x02\x01\x01\x1b[2J\0\0\x9b", 14);
            bytes += std::string(200, '\x90');
            Write("click.txt", bytes);
        }
        if (c.kind == Kind::Folder) fs::create_directory(folder / "click.txt");
        if (c.kind == Kind::OverCap) {
            Write("click.txt", "frames 1\n");
            fs::resize_file(folder / "click.txt", pk::MaxDataFileBytes + 1);  // sparse: costs no disk
        }
        const Outcome run = RunWithAssets({"--script", (folder / "click.txt").string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("ran "), std::string::npos) << run.output;
        // Only newline and printable ASCII may pass. The cast keeps bytes from 0x80 up from
        // turning negative where char is signed, so the range comparisons hold.
        const bool raw = std::ranges::any_of(run.output, [](char ch) {
            const auto b = static_cast<unsigned char>(ch);
            return (b < 0x20 && b != '\n') || b >= 0x7f;
        });
        EXPECT_FALSE(raw) << "the output shows the script's bytes as they are";
    }
}

} // namespace
