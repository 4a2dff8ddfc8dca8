#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/Resources.h"

#include <cstdlib>
#include <vector>

namespace {
using Pixel = pk::RgbaImage::Pixel;

// The test picture's button: 360x120 centred 480 pixels below the screen's
// centre, i.e. x 180-540 and y 1060-1180 from the top of the 720x1280 frame;
// scripts give screen points from the bottom, so its centre is (360, 160).
constexpr int kButtonLeft = 180, kButtonTop = 1060, kButtonWidth = 360, kButtonHeight = 120;
// Inside the button, left of where the label can reach.
constexpr int kButtonFaceX = 200, kButtonFaceY = 1120;
// The title's box at the top of the screen.
constexpr int kTitleLeft = 20, kTitleTop = 85, kTitleWidth = 680, kTitleHeight = 110;

constexpr Pixel kFaceColour{51, 115, 219, 255};
// The face under the open dialog's mask, black at 0.8: a fifth of itself.
constexpr Pixel kDimmedFace{10, 23, 44, 255};
// The dialog has opened 0.3 s after the click; a little later it stands still.
constexpr int kDialogOpen = 4 + 22;

// Clicks the button in frame 4 (down in 3, up in 4).
constexpr const char* kOneClick = "frames 2\ndown mouse 360 160\nframes 1\nup mouse 360 160\n";
// And again in frame 6, on the mask the dialog has put over the button.
constexpr const char* kTwoClicks =
    "frames 2\ndown mouse 360 160\nframes 1\nup mouse 360 160\n"
    "frames 1\ndown mouse 360 160\nframes 1\nup mouse 360 160\n";

bool Near(Pixel a, Pixel b, int tolerance) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

std::string Show(Pixel p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

// Which pixels of a box are white like the labels; no colour of the
// picture's backgrounds or the button comes close.
std::vector<bool> TextMask(const pk::RgbaImage& image, int left, int top, int width, int height) {
    std::vector<bool> mask;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const Pixel p = image.At(x, y);
            mask.push_back(p[0] > 200 && p[1] > 200 && p[2] > 200);
        }
    return mask;
}

long Count(const std::vector<bool>& mask) {
    long n = 0;
    for (bool b : mask) n += b;
    return n;
}

struct Shot {
    const char* name;
    const char* script;
    int frame;
    Pixel button;
    bool dimmed;  // under a dialog's mask: no label or title is white then
};

class ButtonClickTest : public ProgramRunner {
protected:
    // Runs the script, takes the screenshot and checks the button's face and
    // whether the title and the label show white or dimmed.
    void Check(const Shot& shot, bool onXvfb, int tolerance) {
        SCOPED_TRACE(shot.name);
        const fs::path script = Write("click.txt", shot.script);
        const fs::path png = folder / "shot.png";
        fs::remove(png);
        const Outcome run =
            RunWithAssets({"--script", script.string(), "--screenshot", png.string() + "@" + std::to_string(shot.frame)}, onXvfb);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const auto image = pk::RgbaImage::ReadPng(png);
        if (!image) {
            ADD_FAILURE() << "no screenshot\n" << run.output;
            return;
        }
        EXPECT_EQ(image->Width(), 720);
        EXPECT_EQ(image->Height(), 1280);
        const Pixel face = image->At(kButtonFaceX, kButtonFaceY);
        EXPECT_TRUE(Near(face, shot.button, tolerance)) << "button face " << Show(face) << ", expected " << Show(shot.button);
        const long title = Count(TextMask(*image, kTitleLeft, kTitleTop, kTitleWidth, kTitleHeight));
        const long label = Count(TextMask(*image, kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight));
        if (shot.dimmed) {
            EXPECT_EQ(title, 0) << "the title is not under the mask";
            EXPECT_EQ(label, 0) << "the button's label is not under the mask";
        } else {
            EXPECT_GT(title, 1500) << "no title";
            EXPECT_GT(label, 1000) << "no label on the button";
        }
    }
};

const Shot kShots[] = {
    {"before the click", kOneClick, 1, kFaceColour, false},
    {"after the click", kOneClick, kDialogOpen, kDimmedFace, true},
    // A second dialog would dim the face to a fifth again.
    {"after a second click", kTwoClicks, kDialogOpen, kDimmedFace, true},
};

TEST_F(ButtonClickTest, a_scripted_click_opens_the_dialog_over_the_button) {
    for (const Shot& shot : kShots) Check(shot, false, 1);
}

TEST_F(ButtonClickTest, a_scripted_click_opens_the_dialog_in_a_real_window_under_xvfb) {
    if (access(kXvfbRun, X_OK) != 0) GTEST_SKIP() << "xvfb-run is not installed, so no real window can be opened";
    // An accelerated renderer may round a channel or an edge differently.
    Check(kShots[0], true, 3);
    Check(kShots[1], true, 3);
}

TEST_F(ButtonClickTest, the_script_sets_how_long_the_run_lasts) {
    const fs::path script = Write("click.txt", kOneClick);
    struct Case {
        std::vector<std::string> args;
        const char* ran;
    };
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

TEST_F(ButtonClickTest, a_bad_script_is_refused_before_the_run) {
    enum class Kind { Text, Missing, Folder, OverCap };
    struct Case {
        Kind kind;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {Kind::Text, "frames 2\nfly mouse 1 2\n", "click.txt: pointer script line 2: unknown step \"fly\""},
        {Kind::Text, "# a comment\n\ndown mouse 360\n", "click.txt: pointer script line 3: \"down\" needs ID X Y"},
        {Kind::Text, "frames 0\n", "click.txt: pointer script line 1: \"frames\" needs one whole number"},
        {Kind::Missing, nullptr, "click.txt: cannot be read: No such file"},
        {Kind::Folder, nullptr, "click.txt: cannot be read: it is a folder"},
        {Kind::OverCap, nullptr, "click.txt: cannot be read: larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fs::remove_all(folder / "click.txt");
        if (c.kind == Kind::Text) Write("click.txt", c.script);
        if (c.kind == Kind::Folder) fs::create_directory(folder / "click.txt");
        if (c.kind == Kind::OverCap) {
            Write("click.txt", "frames 1\n");
            fs::resize_file(folder / "click.txt", pk::MaxDataFileBytes + 1);  // sparse: costs no disk
        }
        const Outcome run = RunWithAssets({"--script", (folder / "click.txt").string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("ran "), std::string::npos) << run.output;
    }
}

} // namespace
