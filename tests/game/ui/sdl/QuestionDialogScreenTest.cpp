#include "tests/game/ui/frame/scene/FrameFixture.h"

#include "game/ui/frame/TipDialog.h"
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
// Outside the 560x400 panel centred on the screen.
constexpr int kOutsideX = 5, kOutsideY = 5;
// Inside the panel, clear of its labels and buttons.
constexpr int kPanelX = 90, kPanelY = 450;
constexpr Pixel kPanelColour{255, 255, 255, 255};

struct Box {
    const char* name;
    int left, top, width, height;
};
// The panel's labels, in black on white.
constexpr Box kTitle{"title", 100, 460, 520, 60};
constexpr Box kContent{"text", 100, 530, 520, 160};
constexpr Box kPanel{"panel", 80, 440, 560, 400};

// Its two buttons, 200x80, centred 130 points left and right of the screen's
// centre line and 130 below the panel's centre; taps give screen points from
// the bottom-left.
struct AnswerCase {
    const char* name;
    pk::Vector2 tap;
    bool yes;
};
constexpr AnswerCase kAnswers[] = {{"yes", {230, 510}, true}, {"no", {490, 510}, false}};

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

long DarkPixels(const pk::RgbaImage& image, const Box& box) {
    long n = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) {
            const Pixel p = image.At(x, y);
            n += p[0] < 80 && p[1] < 80 && p[2] < 80;
        }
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

TEST_F(QuestionDialogScreenTest, it_dims_the_screen_under_its_panel_and_either_answer_restores_it) {
    ASSERT_NE(sdl, nullptr);
    for (const AnswerCase& answer : kAnswers) {
        SCOPED_TRACE(answer.name);
        std::vector<bool> answers;
        TipDialog* dialog = TipDialog::Create(false);
        ASSERT_NE(dialog, nullptr);
        dialog->Show("Tip2").TitleWord("Language20").YesButtonWord("Gamesetting5").NoButtonWord("Gamesetting4");
        dialog->AddCallback([&answers](bool yes) { answers.push_back(yes); });
        Run(0.3);  // the opening animation and the mask's fade
        Past();

        if (const auto open = Shoot(std::string("question_open_") + answer.name)) {
            ExpectPixel(*open, kOutsideX, kOutsideY, Dimmed(kBackground), 2, "the masked background");
            ExpectPixel(*open, kPanelX, kPanelY, kPanelColour, 1, "the panel");
            for (const Box& box : {kTitle, kContent})
                EXPECT_GT(DarkPixels(*open, box), 300) << "no " << box.name << " drawn on the panel";
        }

        Tap(answer.tap);
        Run(0.3);  // the close animation and the mask's fade out
        Past();
        EXPECT_EQ(answers, std::vector<bool>{answer.yes});
        EXPECT_EQ(UIMgr::Count(), 0);
        if (const auto closed = Shoot(std::string("question_closed_") + answer.name)) {
            ExpectPixel(*closed, kOutsideX, kOutsideY, kBackground, 1, "the background");
            ExpectPixel(*closed, kPanelX, kPanelY, kBackground, 1, "where the panel was");
            EXPECT_EQ(PixelsUnlike(*closed, kPanel, kBackground, 1), 0) << "something of the panel is still drawn";
        }
    }
    for (const auto& e : log.Entries())
        if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
}

} // namespace
