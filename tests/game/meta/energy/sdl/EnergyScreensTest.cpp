#include "tests/game/meta/energy/EnergyFixture.h"

#include "game/core/config/ads_const.h"
#include "game/meta/energy/EnergySeams.h"
#include "game/meta/energy/EnergyTemplates.h"
#include "game/meta/energy/UpdateEnergy.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "tests/SdlScreen.h"

#include <memory>
#include <string>

namespace {

using Pixel = pk::RgbaImage::Pixel;

// The energy display and dialog drawn into PNG files in the build's
// "screens" folder, with every sprite and template they name present.
class EnergyScreensTest : public EnergyFixture {
protected:
    EnergyScreensTest() {
        LanguageManager::Instance().Language("English");
        EnergyTemplates::Register(engine.Templates());
        screen = std::make_unique<SdlScreen>(engine, "screens");
        // A plain backdrop, as a screen behind the display would be.
        pk::SceneObject& back = engine.CreateObject("Back", roots.mainRoot);
        auto& rect = pk::RectTransform::Of(back);
        rect.SetSizeDelta({720, 1280});
        back.AddComponent<pk::Image>(std::string(), pk::Color{0.55f, 0.75f, 0.95f, 1});
    }
    ~EnergyScreensTest() override {
        screen.reset();
        LanguageManager::Clear();
    }
    UpdateEnergy& Display(pk::Vector2 at) {
        pk::SceneObject* o = engine.Instantiate(std::string(UpdateEnergy::TemplatePath), roots.mainRoot);
        EXPECT_NE(o, nullptr);
        pk::RectTransform::Of(*o).SetAnchoredPosition(at);
        return *o->GetComponent<UpdateEnergy>();
    }
    pk::RgbaImage Shoot(const std::string& name) {
        auto image = screen->Shoot(name);
        return image ? std::move(*image) : pk::RgbaImage(1, 1);
    }
    void ExpectEverythingDrawn() const {
        for (const auto& e : log.Entries())
            if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
    }

    pk::Log::Capture log;
    std::unique_ptr<SdlScreen> screen;
};

TEST_F(EnergyScreensTest, the_energy_display_in_its_three_states) {
    ASSERT_NE(screen->sdl, nullptr);
    UpdateEnergy& display = Display({0, 500});
    Frame();
    Shoot("energy_display_full");
    EXPECT_EQ(display.timeValueTex->GetText(), "Full");

    EnergyMgr::I().ModifyEnergy(-2, true, "PauseRestart");
    Frame();
    const pk::RgbaImage counting = Shoot("energy_display_counting");
    EXPECT_EQ(display.timeValueTex->GetText(), "10:00");
    // The add button's green beside its cross, right of the clock (x from the left, y from the top).
    const Pixel add = counting.At(360 + 118 - 12, 640 - 500 - 12);
    EXPECT_TRUE(add[1] > 150 && add[0] < 120) << int(add[0]) << "," << int(add[1]) << "," << int(add[2]);

    EnergyMgr::I().ModifyUnlimitedEnergy(2 * 86400 + 5 * 3600, "Reward");
    Frame();
    const pk::RgbaImage unlimited = Shoot("energy_display_unlimited");
    EXPECT_EQ(display.timeValueTex->GetText(), "2d 5h");
    const Pixel gone = unlimited.At(360 + 118 - 12, 640 - 500 - 12);
    EXPECT_FALSE(gone[1] > 150 && gone[0] < 120) << "no add button while unlimited";
    ExpectEverythingDrawn();
}

TEST_F(EnergyScreensTest, the_energy_dialog) {
    ASSERT_NE(screen->sdl, nullptr);
    ads_const::PropWatchAdsData = {{1, 2}};
    Bag().Energy(0);
    Display({0, 500});
    EnergySeams::OpenDialog(nullptr);
    Run(1);
    const pk::RgbaImage image = Shoot("energy_dialog");
    ads_const::PropWatchAdsData.clear();
    // The panel's cream below the offers (x from the left, y from the top).
    const Pixel p = image.At(360, 640 + 220);
    EXPECT_TRUE(p[0] > 240 && p[1] > 230 && p[2] > 200) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    ExpectEverythingDrawn();
}

} // namespace
