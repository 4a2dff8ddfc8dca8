#include "tests/game/ui/frame/scene/FrameFixture.h"

#include "game/ui/frame/TipDialog.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/engine/Log.h"
#include "platform/render/sdl/RgbaImage.h"
#include "tests/SdlScreen.h"
#include "platform/storage/Resources.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Pixel = pk::RgbaImage::Pixel;

// Pixels of the 720x1280 frame from its top-left corner.
constexpr Pixel kBackground{31, 36, 51, 255};
// The dialog's mask: black, faded in to 0.8.
constexpr Pixel kMaskColour{0, 0, 0, 255};
constexpr double kMaskAlpha = 0.8;
// Outside the 600x470 panel centred on the screen.
constexpr int kOutsideX = 5, kOutsideY = 5;
// Inside the panel, clear of its band, labels and buttons: the panel's cream.
constexpr int kPanelX = 95, kPanelY = 600;
constexpr Pixel kPanelColour{255, 248, 236, 255};
// The ink of the panel's message.
constexpr Pixel kInk{61, 51, 107, 255};

struct Box {
    const char* name;
    int left, top, width, height;
};
// The title band across the panel's top, its caption in white.
constexpr Box kTitle{"title", 100, 413, 520, 104};
constexpr Box kContent{"text", 100, 530, 520, 180};
constexpr Box kPanel{"panel", 60, 405, 600, 470};
// The buttons, 96 high, centred 140 below the panel's centre: the pair 135
// left and right of the centre line, the single one on it.
constexpr Box kYes{"yes", 105, 732, 240, 96};
constexpr Box kNo{"no", 375, 732, 240, 96};
constexpr Box kOneYes{"single yes", 220, 732, 280, 96};
constexpr int kButtonsRow = 1280 - 780;  // in tap points, from the bottom-left
constexpr pk::Vector2 kTapYes{225, kButtonsRow}, kTapNo{495, kButtonsRow}, kTapOneYes{360, kButtonsRow};

// The ways the game builds the dialog: the no-video notice (one button, as
// the ads build it), the quit question with every text set, and the
// clear-data question, which sets only its message and relies on the
// dialog's own title and labels.
struct QuestionCase {
    const char* name;
    bool noClose;
    bool words;  // the caller sets title and button words
    const char* content;
    pk::Vector2 tap;
    bool yes;
};
constexpr QuestionCase kQuestions[] = {
    {"notice", true, true, "Tip2", kTapOneYes, true},
    {"quit_yes", false, true, "Language38", kTapYes, true},
    {"quit_no", false, true, "Language38", kTapNo, false},
    {"clear_data_no", false, false, "Language32", kTapNo, false},
    {"clear_data_yes", false, false, "Language32", kTapYes, true},
};

Pixel Dimmed(Pixel under) {
    Pixel out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = static_cast<std::uint8_t>(std::lround(under[i] * (1 - kMaskAlpha) + kMaskColour[i] * kMaskAlpha));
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

long PixelsNear(const pk::RgbaImage& image, const Box& box, Pixel expected, int tolerance) {
    long n = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) n += Near(image.At(x, y), expected, tolerance);
    return n;
}

long PixelsUnlike(const pk::RgbaImage& image, const Box& box, Pixel expected, int tolerance) {
    long n = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) n += !Near(image.At(x, y), expected, tolerance);
    return n;
}

// The question dialog drawn through the SDL software renderer over a plain
// full-screen background, on the frame's virtual clock. The frames land as
// PNG files in the build's "screens" folder, to be looked at.
class QuestionDialogScreenTest : public FrameFixture {
protected:
    QuestionDialogScreenTest() {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);  // the texts and the fonts
        screen = std::make_unique<SdlScreen>(engine, "question");
        sdl = screen->sdl.get();
        pk::SceneObject& background = engine.CreateObject("Background", roots.mainRoot);
        auto& rect = pk::RectTransform::Of(background);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        background.AddComponent<pk::Image>(std::string(), pk::Color{31 / 255.f, 36 / 255.f, 51 / 255.f, 1});
    }
    ~QuestionDialogScreenTest() override {
        screen.reset();
    }
    std::optional<pk::RgbaImage> Shoot(const std::string& name) { return screen->Shoot(name); }
    static void ExpectPixel(const pk::RgbaImage& image, int x, int y, Pixel expected, int tolerance,
                            const char* what) {
        const Pixel p = image.At(x, y);
        EXPECT_TRUE(Near(p, expected, tolerance)) << what << " " << Show(p) << ", expected " << Show(expected);
    }

    pk::Log::Capture log;
    std::unique_ptr<SdlScreen> screen;
    pk::SdlBackend* sdl = nullptr;
};

TEST_F(QuestionDialogScreenTest, it_shows_a_titled_panel_with_labelled_buttons_and_either_answer_restores_the_screen) {
    ASSERT_NE(sdl, nullptr);
    // Captions are white; the panel's cream is 19 away from it.
    constexpr Pixel kWhite{255, 255, 255, 255};
    for (const QuestionCase& q : kQuestions) {
        SCOPED_TRACE(q.name);
        std::vector<bool> answers;
        TipDialog* dialog = TipDialog::Create(q.noClose);
        ASSERT_NE(dialog, nullptr);
        dialog->Show(q.content);
        if (q.words) dialog->TitleWord("Language20").YesButtonWord("Gamesetting5").NoButtonWord("Gamesetting4");
        dialog->AddCallback([&answers](bool yes) { answers.push_back(yes); });
        Run(0.3);  // the opening animation and the mask's fade
        Past();

        if (const auto open = Shoot(std::string("question_open_") + q.name)) {
            ExpectPixel(*open, kOutsideX, kOutsideY, Dimmed(kBackground), 2, "the masked background");
            ExpectPixel(*open, kPanelX, kPanelY, kPanelColour, 2, "the panel");
            EXPECT_GT(PixelsNear(*open, kTitle, kWhite, 8), 300) << "no title on the band";
            EXPECT_GT(PixelsNear(*open, kContent, kInk, 40), 300) << "no message on the panel";
            const std::vector<Box> buttons = q.noClose ? std::vector<Box>{kOneYes} : std::vector<Box>{kYes, kNo};
            for (const Box& button : buttons)
                EXPECT_GT(PixelsNear(*open, button, kWhite, 8), 150) << "the " << button.name << " button has no label";
            if (!q.noClose) {
                // Sampled left of the captions, below the gloss.
                const Pixel yes = open->At(kYes.left + 20, kYes.top + 60);
                const Pixel no = open->At(kNo.left + 20, kNo.top + 60);
                EXPECT_FALSE(Near(yes, no, 40)) << "the confirming and the cancelling button look alike: " << Show(yes);
            }
        }

        Tap(q.tap);
        Run(0.3);  // the close animation and the mask's fade out
        Past();
        EXPECT_EQ(answers, std::vector<bool>{q.yes});
        EXPECT_EQ(UIMgr::Count(), 0);
        if (const auto closed = Shoot(std::string("question_closed_") + q.name)) {
            ExpectPixel(*closed, kOutsideX, kOutsideY, kBackground, 1, "the background");
            EXPECT_EQ(PixelsUnlike(*closed, kPanel, kBackground, 1), 0) << "something of the panel is still drawn";
        }
    }
    for (const auto& e : log.Entries())
        if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
}

// The busy dialog's spinner, shown at once: our ring of bars with its gold
// head over the dimmed screen, and it turns.
TEST_F(QuestionDialogScreenTest, the_busy_dialog_turns_a_spinner_over_the_dimmed_screen) {
    ASSERT_NE(sdl, nullptr);
    ASSERT_NE(WaitingDialog::Open(30, 0), nullptr);
    Run(0.3);  // the mask's fade
    Past();
    // The spinner's 128x128 square in the middle of the screen.
    constexpr Box kSpinner{"spinner", 296, 576, 128, 128};
    constexpr Pixel kGold{255, 211, 77, 255};
    constexpr Pixel kCream{255, 248, 236, 255};
    const auto first = Shoot("busy_spinner");
    ASSERT_TRUE(first);
    EXPECT_GT(PixelsNear(*first, kSpinner, kGold, 30), 60) << "no gold head on the spinner";
    EXPECT_GT(PixelsNear(*first, kSpinner, kCream, 30), 200) << "no bars on the spinner";
    // Its corners stay the dimmed screen: a square would fill them.
    ExpectPixel(*first, kSpinner.left + 2, kSpinner.top + 2, first->At(kOutsideX, kOutsideY), 2, "the spinner's corner");

    Run(0.9);  // about 90 degrees further
    Past();
    const auto later = Shoot("busy_spinner_turned");
    ASSERT_TRUE(later);
    long moved = 0;
    for (int y = kSpinner.top; y < kSpinner.top + kSpinner.height; ++y)
        for (int x = kSpinner.left; x < kSpinner.left + kSpinner.width; ++x)
            moved += !Near(first->At(x, y), later->At(x, y), 30);
    EXPECT_GT(moved, 200) << "the spinner does not turn";
    WaitingDialog::Close();
    Run(0.3);
    for (const auto& e : log.Entries())
        if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
}

} // namespace
