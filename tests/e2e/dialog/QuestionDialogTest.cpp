// The real program: the test picture's button opens the question dialog,
// which dims the screen under its mask, and either of its buttons closes it.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {
using Pixel = pk::RgbaImage::Pixel;

// Pixels of the 720x1280 frame from its top-left corner; scripts give screen
// points from the bottom-left.
constexpr Pixel kBackground{31, 36, 51, 255};
// The dialog's mask: black, faded in to 0.8.
constexpr Pixel kMaskColour{0, 0, 0, 255};
constexpr double kMaskAlpha = 0.8;
// Outside the panel and clear of everything the picture draws.
constexpr int kBackgroundX = 5, kBackgroundY = 5;
// Left of the board, inside the 560x400 panel centred on the screen.
constexpr int kPanelX = 100, kPanelY = 450;
constexpr Pixel kPanelColour{255, 255, 255, 255};

struct Box {
    const char* name;
    int left, top, width, height;
};
// The panel's labels, in black on white.
constexpr Box kTitle{"title", 100, 460, 520, 60};
constexpr Box kContent{"text", 100, 530, 520, 160};

// The button taps in frame 4; the dialog has finished opening 0.3 s later
// (frame 22) and its buttons take taps from then on.
constexpr int kOpenShot = 26;
// Its button taps in frame 30; the close animation and the mask's fade
// take 0.3 s, so it is gone by frame 48.
constexpr int kClosedShot = 54;

std::string Script(int buttonX) {
    const std::string at = std::to_string(buttonX) + " 510";
    return "frames 2\ndown mouse 360 160\nframes 1\nup mouse 360 160\n"
           "frames 24\ndown mouse " + at + "\nframes 1\nup mouse " + at + "\n";
}

// Its two buttons, 200x80, centred 130 pixels left and right of the screen's
// centre line and 130 below the panel's centre.
struct Answer {
    const char* name;
    int x;
};
constexpr Answer kAnswers[] = {{"OK", 230}, {"Cancel", 490}};

Pixel Dimmed(Pixel under) {
    Pixel out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = static_cast<int>(std::lround(under[i] * (1 - kMaskAlpha) + kMaskColour[i] * kMaskAlpha));
    out[3] = 255;
    return out;
}

bool Near(Pixel a, Pixel b, int tolerance) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

std::string Show(Pixel p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

long DarkPixels(const pk::RgbaImage& image, const Box& box) {
    long n = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) {
            const Pixel p = image.At(x, y);
            n += p[0] < 80 && p[1] < 80 && p[2] < 80;
        }
    return n;
}

class QuestionDialogTest : public ProgramRunner {
protected:
    std::optional<pk::RgbaImage> Shoot(const std::string& script, int frame, bool onXvfb) {
        const fs::path file = Write("taps.txt", script);
        const fs::path png = folder / "shot.png";
        fs::remove(png);
        const Outcome run =
            RunWithAssets({"--script", file.string(), "--screenshot", png.string() + "@" + std::to_string(frame)}, onXvfb);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto image = pk::RgbaImage::ReadPng(png);
        if (!image) ADD_FAILURE() << "no screenshot\n" << run.output;
        return image;
    }

    void ExpectPixel(const pk::RgbaImage& image, int x, int y, Pixel expected, int tolerance, const char* what) {
        const Pixel p = image.At(x, y);
        EXPECT_TRUE(Near(p, expected, tolerance)) << what << " " << Show(p) << ", expected " << Show(expected);
    }

    void CheckOpen(const Answer& answer, bool onXvfb, int tolerance) {
        const auto image = Shoot(Script(answer.x), kOpenShot, onXvfb);
        if (!image) return;
        ExpectPixel(*image, kBackgroundX, kBackgroundY, Dimmed(kBackground), tolerance + 1, "the masked background");
        ExpectPixel(*image, kPanelX, kPanelY, kPanelColour, tolerance, "the panel");
        for (const Box& box : {kTitle, kContent})
            EXPECT_GT(DarkPixels(*image, box), 300) << "no " << box.name << " drawn on the panel";
    }

    void CheckClosed(const Answer& answer, bool onXvfb, int tolerance) {
        const auto image = Shoot(Script(answer.x), kClosedShot, onXvfb);
        if (!image) return;
        ExpectPixel(*image, kBackgroundX, kBackgroundY, kBackground, tolerance, "the background");
        ExpectPixel(*image, kPanelX, kPanelY, kBackground, tolerance, "where the panel was");
    }
};

TEST_F(QuestionDialogTest, the_button_opens_it_over_a_dimmed_screen_and_either_answer_closes_it) {
    for (const Answer& answer : kAnswers) {
        SCOPED_TRACE(answer.name);
        CheckOpen(answer, false, 0);
        CheckClosed(answer, false, 0);
    }
}

TEST_F(QuestionDialogTest, it_opens_and_closes_in_a_real_window_under_xvfb) {
    if (access(kXvfbRun, X_OK) != 0) GTEST_SKIP() << "xvfb-run is not installed, so no real window can be opened";
    // An accelerated renderer may round a channel differently.
    CheckOpen(kAnswers[0], true, 3);
    CheckClosed(kAnswers[0], true, 3);
}

} // namespace
