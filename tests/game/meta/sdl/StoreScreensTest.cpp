/*
 * Draws the store and the remove-ads offer from the shipped table and checks their buy buttons by
 * colour. The store is shot with the table as loaded, again after prices are written into the rows
 * and the purchase event is sent, and once more scrolled down. The price rows are static data
 * shared with the dialogs, so a test changes the table rather than the dialog. Any error logged on
 * the way fails the test.
 */
#include "tests/game/meta/MetaFixture.h"

#include "game/meta/store/RemoveAdDialog.h"
#include "game/meta/store/StoreDialog.h"
#include "game/meta/store/StoreTemplates.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "platform/engine/Log.h"
#include "platform/render/sdl/RgbaImage.h"
#include "platform/ui/RectTransform.h"
#include "tests/SdlScreen.h"

#include <memory>
#include <string>

namespace {

using Pixel = pk::RgbaImage::Pixel;

// The store and the remove-ads offer drawn through the SDL software renderer
// (PNG files in the build's "screens" folder), on the shipped store table.
class StoreScreensTest : public MetaFixture {
protected:
    StoreScreensTest() {
        screen = std::make_unique<SdlScreen>(engine, "screens");
        sdl = screen->sdl.get();
        StoreTemplates::Register(engine.Templates());
        // Loaded anew for each test, because the tests write prices into these static rows and one
        // test's prices must not reach the next.
        ConfigManager::cfgStores = ConfigManager::LoadTableJson<cfgStores>("Json/cfgStores");
    }
    ~StoreScreensTest() override { screen.reset(); }
    pk::RgbaImage Shoot(const std::string& name) {
        auto image = screen->Shoot(name);
        return image ? std::move(*image) : pk::RgbaImage(1, 1);
    }
    void ExpectEverythingDrawn() const {
        for (const auto& e : log.Entries())
            if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
    }
    // Compares channels instead of matching a fixed shade: 80, 200, 90 passes, while the yellowish
    // 200, 220, 90 fails because its green leads red by 20, not by more than 40.
    static bool Green(Pixel p) { return p[1] > p[0] + 40 && p[1] > p[2] + 20; }
    static bool Grey(Pixel p) { return std::abs(p[0] - p[1]) < 20 && std::abs(p[1] - p[2]) < 20; }

    pk::Log::Capture log;
    std::unique_ptr<SdlScreen> screen;
    pk::SdlBackend* sdl = nullptr;
};

TEST_F(StoreScreensTest, the_store_before_and_after_the_prices_arrive) {
    ASSERT_NE(sdl, nullptr);
    ASSERT_GE(ConfigManager::cfgStores.size(), 9u);
    StoreDialog* dialog = StoreDialog::Create();
    ASSERT_NE(dialog, nullptr);
    Run(1);
    // Shot before the loop below touches the rows, so it shows the store without the prices filled
    // in there.
    Shoot("store_dollar_prices");
    for (cfgStores& row : ConfigManager::cfgStores) {
        char price[32];
        // Two decimals, so a row of 1.99 becomes US$1.99. The size argument keeps a long number
        // inside the buffer by cutting it short.
        std::snprintf(price, sizeof price, "US$%.2f", static_cast<double>(row.usd));
        row.price = price;
    }
    // Sent after the loop, so that whoever reacts to it finds each row priced.
    EventMgr::Emit(InternalPurchaseMgr::InitFinishedEventKey);
    Run(0.5);
    const pk::RgbaImage image = Shoot("store");
    // The first bundle's buy button, right of its reward cells.
    EXPECT_TRUE(Green(image.At(420, 452))) << "the first bundle's buy button";
    // Scrolled to its end: the second gold row, the prop rows and the restore row.
    pk::SceneObject* content = dialog->Owner().Find("Panel/Viewport/Content");
    ASSERT_NE(content, nullptr);
    // An offset far larger than the content needs; the half second that follows lets the list come
    // to rest.
    pk::RectTransform::Of(*content).SetAnchoredPosition({0, 10000});
    Run(0.5);
    Shoot("store_scrolled");
    ExpectEverythingDrawn();
}

TEST_F(StoreScreensTest, the_remove_ads_offer) {
    ASSERT_NE(sdl, nullptr);
    // The price is written before the row is looked up and the dialog made from it.
    for (cfgStores& row : ConfigManager::cfgStores)
        if (row.gType == static_cast<int>(GiftType::Ads)) row.price = "$3.99";
    const cfgStores* row = RemoveAdDialog::FindRow();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(RemoveAdDialog::Create(*row), nullptr);
    Run(1);
    const pk::RgbaImage image = Shoot("remove_ads_dialog");
    EXPECT_TRUE(Green(image.At(360, 940))) << "the buy button";
    ExpectEverythingDrawn();
}

} // namespace
