/*
 * Draws the gift screens with the software renderer and saves each as a picture for a person to
 * look at. The automatic checks are few: a probed pixel that must have the panel colour, the
 * height of the reward area, and a captured log that must hold no errors. The screens are opened
 * over one plain background and get their prices from the configuration, so no store has to be
 * started.
 */
#include "tests/game/meta/gifts/GiftFixture.h"

#include "game/ui/language/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/render/sdl/RgbaImage.h"
#include "tests/SdlScreen.h"

#include <memory>
#include <string>

namespace {

using Pixel = pk::RgbaImage::Pixel;

// The gift screens drawn through the SDL software renderer into PNG files
// (the build's "screens" folder, to be looked at), with every sprite and
// template they name present.
class GiftScreensSdlTest : public GiftFixture {
protected:
    // The language is chosen before any screen is built, so the texts are drawn in English.
    GiftScreensSdlTest() {
        LanguageManager::Instance().Language("English");
        screen = std::make_unique<SdlScreen>(engine, "screens");
        pk::SceneObject& back = engine.CreateObject("Back", roots.mainRoot);
        pk::RectTransform::Of(back).SetSizeDelta({720, 1280});
        back.AddComponent<pk::Image>(std::string(), pk::Color{0.55f, 0.75f, 0.95f, 1});
        // Fills each price from the row's index, for example "$20.99" for index 20, so offers show
        // a price without a store answer.
        for (cfgStores& row : ConfigManager::cfgStores) row.price = "$" + std::to_string(row.index) + ".99";
        // Five rewards are one more than a single row holds, which makes the first test's offer
        // grow to its second row.
        ConfigManager::cfgStores[0].item = "0,4000|10,5|11,5|31,120|20,3";
    }
    // Drops the screen while the language data and the engine it was built on still exist; the
    // engine belongs to the base class and goes last.
    ~GiftScreensSdlTest() override {
        screen.reset();
        LanguageManager::Clear();
    }
    // Hands back a 1x1 image when the screen yields none, so callers can take the result by value
    // without testing it.
    pk::RgbaImage Shoot(const std::string& name) {
        auto image = screen->Shoot(name);
        return image ? std::move(*image) : pk::RgbaImage(1, 1);
    }
    // Reports each logged error as a failure of its own and carries on, so one run lists them all.
    // The log is not emptied between calls, so a later call also repeats earlier errors.
    void ExpectEverythingDrawn() const {
        for (const auto& e : log.Entries())
            if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
    }
    // The upper bound on blue keeps pure white out, and the background fails on red: 0.55 * 255 is
    // about 140, far below 240.
    static bool Cream(Pixel p) { return p[0] > 240 && p[1] > 230 && p[2] > 210 && p[2] < 245; }

    // Declared before the screen, so it already records while the screen is created and still does
    // while it is destroyed.
    pk::Log::Capture log;
    std::unique_ptr<SdlScreen> screen;
};

TEST_F(GiftScreensSdlTest, the_gift_buttons_and_a_single_gift_offer) {
    ASSERT_NE(screen->sdl, nullptr);
    Gift(1, "1").popTemplate = "GiftPopBig";
    Gift(2, "2");
    Gift(3, "20,21,22");
    Stall(1, GiftTriggerType::Random, "1|2|3");
    StampToday();
    pk::SceneObject* o = engine.Instantiate(GiftButtonsBox::TemplatePath, roots.mainRoot);
    ASSERT_NE(o, nullptr);
    pk::RectTransform::Of(*o).SetAnchoredPosition({280, 400});
    Run(1);
    ASSERT_NE(GiftPop::ins.Get(), nullptr);
    EXPECT_EQ(pk::RectTransform::Of(*GiftPop::ins->tfBg).Size().y, 260) << "five reward rows";
    const pk::RgbaImage image = Shoot("gift_pop");
    EXPECT_TRUE(Cream(image.At(110, 880))) << "the panel left of the old price";
    ExpectEverythingDrawn();

    // The offer covers the buttons, so it has to be closed before they are drawn on their own.
    GiftPop::ins->Close(true);
    Run(1);
    Shoot("gift_buttons");
    ExpectEverythingDrawn();
}

TEST_F(GiftScreensSdlTest, the_tier_dialog_with_one_tier_bought_and_the_tip) {
    ASSERT_NE(screen->sdl, nullptr);
    Gift(1, "20,21,22");
    Stall(1, GiftTriggerType::Random, "1");
    StampToday();
    // No box wakes in this test, so the trigger is run by hand to set up the gift's record.
    // DealBuyGift then marks the tier with store index 20 as bought without a purchase, and the
    // dialog opens on the result.
    Mgr().GetTriggerMain();
    Mgr().DealBuyGift(*GiftDataMgr::GetStoreCfgByIndex(20));
    GiftPropDialog* dialog = GiftPropDialog::pop(*GiftDataMgr::GetGiftCfgById(1), Stalls().GetGiftDataById(1));
    ASSERT_NE(dialog, nullptr);
    Run(1);
    const pk::RgbaImage image = Shoot("gift_tiers");
    EXPECT_TRUE(Cream(image.At(60, 640))) << "the panel's left edge inside";
    auto* tips = UIMgr::AddSuperNode<GiftTipsDialog>(GiftTipsDialog::TemplatePath);
    ASSERT_NE(tips, nullptr);
    // Points at the third tier, which is still locked after one purchase, as this is where a
    // player would meet the tip.
    tips->Show(dialog->items[2]->BtnBuy->Owner());
    Run(0.5);
    Shoot("gift_tip");
    ExpectEverythingDrawn();
}

TEST_F(GiftScreensSdlTest, every_single_gift_template_draws) {
    ASSERT_NE(screen->sdl, nullptr);
    const char* templates[] = {"GiftPopCheap", "GiftPopBig", "GiftPopWelcome", "GiftPopProps"};
    const char* icons[] = {"GiftCheap", "GiftBig", "GiftWelcome", "GiftProps"};
    // Gifts 10 to 13 use store indices 2 to 5. All rows are added before the first offer opens, so
    // the table does not change while one is showing.
    for (int i = 0; i < 4; ++i) {
        cfgGift& gift = Gift(10 + i, std::to_string(2 + i));
        gift.popTemplate = templates[i];
        gift.propIcon = icons[i];
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(templates[i]);
        const cfgGift& gift = *GiftDataMgr::GetGiftCfgById(10 + i);
        GiftPop* pop = GiftPop::pop(gift, Stalls().AddGiftData(gift), GiftDataMgr::GetStoreCfg(gift));
        ASSERT_NE(pop, nullptr);
        Run(1);
        Shoot(std::string("gift_") + templates[i]);
        // Each offer is closed before the next opens, so every picture shows one template only.
        pop->Close(true);
        Run(1);
    }
    ExpectEverythingDrawn();
}

} // namespace
