/*
 * Draws the settings dialog in three states: as it opens, with music off and the language list
 * open, and in French. One dialog passes through the states in turn, so each shot builds on the
 * one before. The colour at the centre of the music switch tells on from off in the first two
 * shots. After the last shot, any error logged since the fixture was built fails the test.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/meta/settings/SettingTemplates.h"
#include "game/meta/settings/SettingView.h"
#include "game/ui/frame/DialogShow.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "tests/SdlScreen.h"

#include <memory>
#include <string>

namespace {

using Pixel = pk::RgbaImage::Pixel;

// The settings dialog drawn into PNG files in the build's "screens" folder,
// with every sprite and text it names present.
class SettingScreensTest : public ServicesFixture {
protected:
    SettingScreensTest() {
        // Starts from a fresh language instance; the destructor does the same, because the test
        // leaves it in French.
        LanguageManager::Clear();
        SettingTemplates::Register(engine.Templates());
        screen = std::make_unique<SdlScreen>(engine, "screens");
        // A plain light blue backdrop the size of the 720 by 1280 screen, placed under the main
        // root so that the dialog is drawn over something.
        pk::SceneObject& back = engine.CreateObject("Back", roots.mainRoot);
        pk::RectTransform::Of(back).SetSizeDelta({720, 1280});
        back.AddComponent<pk::Image>(std::string(), pk::Color{0.55f, 0.75f, 0.95f, 1});
    }
    ~SettingScreensTest() override {
        screen.reset();
        LanguageManager::Clear();
    }
    // A failed shot gives a 1 by 1 image rather than reading an empty result.
    pk::RgbaImage Shoot(const std::string& name) {
        auto image = screen->Shoot(name);
        return image ? std::move(*image) : pk::RgbaImage(1, 1);
    }
    // The centre of an element in image pixels (x from the left, y from the top).
    static Pixel CentreOf(const pk::RgbaImage& image, pk::SceneObject& o, float dx = 0) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        const float x = (corners[0].x + corners[2].x) / 2 + dx;
        const float y = (corners[0].y + corners[2].y) / 2;
        // World y grows upwards and image rows grow downwards, so y is turned over against the
        // height: a centre at y 900 is read from row 380.
        return image.At(static_cast<int>(x), static_cast<int>(1280 - y));
    }
    void Tap(pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        // Qualified, because this class's own Tap hides the one in the base that takes a point.
        ServicesFixture::Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    pk::Log::Capture log;
    std::unique_ptr<SdlScreen> screen;
};

TEST_F(SettingScreensTest, the_settings_dialog_closed_and_with_the_language_list_open) {
    ASSERT_NE(screen->sdl, nullptr);
    DialogShow* dialog = UIMgr::AddTopNode<DialogShow>(SettingView::TemplatePath);
    ASSERT_NE(dialog, nullptr);
    Run(1);
    pk::SceneObject& panel = *dialog->Owner().Find("Panel");
    const pk::RgbaImage closed = Shoot("settings_dialog");
    // Between the mark and the knob the track shows: green while on.
    const Pixel track = CentreOf(closed, *panel.Find("Music/Switch"));
    // Green has to be strong and red weak. The casts make a failure print the channels as numbers,
    // not as characters.
    EXPECT_TRUE(track[1] > 150 && track[0] < 120) << int(track[0]) << "," << int(track[1]) << "," << int(track[2]);

    // Both taps come before the run, so a single shot shows the switch off and the list open.
    Tap(*panel.Find("Music/Switch"));
    Tap(*panel.Find("Language/ExpandBtn"));
    Run(0.5);
    const pk::RgbaImage open = Shoot("settings_language_open");
    const Pixel off = CentreOf(open, *panel.Find("Music/Switch"));
    // The same test as for the first shot, now expected to fail: the track at that point is no
    // longer green.
    EXPECT_FALSE(off[1] > 150 && off[0] < 120) << "the music switch shows off";

    // Changed through the manager rather than by a tap, while the dialog is open, so its labels
    // have to follow by themselves.
    LanguageManager::Instance().Language("French");
    Run(0.5);
    Shoot("settings_dialog_french");
    for (const auto& e : log.Entries())
        if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
}

} // namespace
