/*
 * Draws the skin, reward and purchase dialogs with the software renderer and saves each as a
 * picture. Each case opens a dialog, lets it run for a while, and calls Shoot and then
 * ExpectEverythingDrawn, which fails on any error logged since the fixture was made. Some cases
 * also sample one pixel to see that the panel really covers its place.
 */
#include "tests/game/meta/MetaFixture.h"

#include "game/core/config/ads_const.h"
#include "game/meta/rewards/RewardUnifyDialog.h"
#include "game/meta/store/BuyPropDialog.h"
#include "game/meta/skins/RewardSkinDialog.h"
#include "game/meta/skins/SkinSystemDialog.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/sdl/RgbaImage.h"
#include "tests/SdlScreen.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Pixel = pk::RgbaImage::Pixel;

// The skin and reward screens drawn through the SDL software renderer into
// PNG files (kept in the build's "screens" folder, to be looked at), with
// every sprite and template they name present.
class MetaScreensTest : public MetaFixture {
protected:
    // The backend is borrowed from the screen, which owns it. Every case asserts first that it is
    // there, since without it nothing would be drawn.
    MetaScreensTest() {
        screen = std::make_unique<SdlScreen>(engine, "screens");
        sdl = screen->sdl.get();
    }
    ~MetaScreensTest() override {
        // The screen was built on the base fixture's engine and goes before it.
        screen.reset();
    }
    // Without a picture the caller still gets an image, of one pixel, so a case that only saves
    // its screen needs no check of its own.
    pk::RgbaImage Shoot(const std::string& name) {
        auto image = screen->Shoot(name);
        return image ? std::move(*image) : pk::RgbaImage(1, 1);
    }
    void ExpectEverythingDrawn() const {
        // These four name the usual causes in a readable way; the loop after them reports every
        // error with its text, so one missing icon can show up twice.
        EXPECT_FALSE(log.Contains("magenta", pk::LogLevel::Error));
        EXPECT_FALSE(log.Contains("no template", pk::LogLevel::Error));
        EXPECT_FALSE(log.Contains("no item icon", pk::LogLevel::Error));
        EXPECT_FALSE(log.Contains("no skin icon", pk::LogLevel::Error));
        for (const auto& e : log.Entries())
            if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
    }
    // The panel's cream at a screen point (x from the left, y from the top).
    static bool Cream(Pixel p) { return p[0] > 240 && p[1] > 230 && p[2] > 210 && p[2] < 245; }

    // Declared before the screen, so it already listens while the screen is set up and still does
    // when it goes.
    pk::Log::Capture log;
    std::unique_ptr<SdlScreen> screen;
    pk::SdlBackend* sdl = nullptr;
};

TEST_F(MetaScreensTest, the_skin_board) {
    ASSERT_NE(sdl, nullptr);
    // Two skins are unlocked, so the board shows open cells among the locked ones.
    Manager().UnLockNewSkin(2);
    Manager().UnLockNewSkin(5);  // a video button
    SkinSystemDialog* board = SkinSystemDialog::Open();
    ASSERT_NE(board, nullptr);
    Run(1);
    // Row 0, second cell: the selection is moved by a real tap before the picture is taken.
    TapOn(*board->_skinScrollView->ViewOf(0)->_skinItems[1]->_selectedButton);
    Run(0.5);
    const pk::RgbaImage image = Shoot("skin_board");
    EXPECT_TRUE(Cream(image.At(360, 1000))) << "the panel's lower part";
    // A locked skin's grey icon carries the padlock; an unlocked one does not.
    int locked = 0;
    // ViewOf gives null past the last row, which ends the loop.
    for (int row = 0; SkinItemRootInBoard* view = board->_skinScrollView->ViewOf(row); ++row)
        for (const auto& ref : view->_skinItems) {
            const SkinItemInBoard* cell = ref.Get();
            // A row may have cells without a skin to show; those are null or inactive and say
            // nothing about locks.
            if (!cell || !cell->Owner().ActiveInHierarchy()) continue;
            const bool unlocked = Manager().IsUnlocked(cell->Info().ID);
            locked += !unlocked;
            ASSERT_NE(cell->_lockMark.Get(), nullptr);
            EXPECT_EQ(cell->_lockMark->ActiveInHierarchy(), !unlocked) << "skin " << cell->Info().ID;
        }
    // Without this the loop would also pass on a board where nothing is locked, and the padlock
    // would go untested.
    EXPECT_GT(locked, 0);
    ExpectEverythingDrawn();
}

TEST_F(MetaScreensTest, the_reward_dialog) {
    ASSERT_NE(sdl, nullptr);
    // Five pairs split by bars, one of them with a negative second number, so that such a value
    // goes through the drawing too.
    RewardUnifyDialog* dialog = RewardUnifyDialog::Create("0,300|2,-5|10,2|31,90|20,5", false);
    ASSERT_NE(dialog, nullptr);
    dialog->SetRewardType(RewardType::LevelChest, "").SetRewardPlace(AdRewardPlace::AdLevelBoxDouble).Show(true);
    Run(1);
    const pk::RgbaImage image = Shoot("reward_dialog");
    EXPECT_TRUE(Cream(image.At(360, 960))) << "inside the panel, below the cells";
    ExpectEverythingDrawn();
}

TEST_F(MetaScreensTest, the_reward_dialog_opening_its_chest) {
    ASSERT_NE(sdl, nullptr);
    RewardUnifyDialog* dialog = RewardUnifyDialog::Create("0,300|10,2", false);
    ASSERT_NE(dialog, nullptr);
    dialog->SetRewardType(RewardType::LevelChest, "LevelChest").SetChestSkin("5").Show(true);
    Run(0.5);
    // No pixel is sampled here; the case rests on the log, and the picture is for the eye.
    Shoot("reward_dialog_chest");
    ExpectEverythingDrawn();
}

TEST_F(MetaScreensTest, the_skin_won_dialog) {
    ASSERT_NE(sdl, nullptr);
    RewardSkinDialog* dialog = RewardSkinDialog::Create(Manager().GetSkinInfoByID(6), "LevelChest", nullptr);
    ASSERT_NE(dialog, nullptr);
    Run(1);
    Shoot("skin_won_dialog");
    ExpectEverythingDrawn();
}

TEST_F(MetaScreensTest, the_buy_more_dialog) {
    ASSERT_NE(sdl, nullptr);
    // Registered by this case itself, and needed before AddSuperNode asks for the template by its
    // path.
    BuyPropDialog::RegisterTemplate(engine.Templates());
    // One advert entry and one store row stand for the tables, so both ways of getting the item
    // have data before the dialog is filled.
    ads_const::PropWatchAdsData = {{10, 1}};
    cfgStores row;
    row.id = "plonkit.hammer5";
    row.gType = static_cast<int>(GiftType::PropHint);
    row.item = "10,5";
    row.price = "US$1.99";
    ConfigManager::cfgStores = {row};
    BuyPropDialog* dialog = UIMgr::AddSuperNode<BuyPropDialog>(BuyPropDialog::TemplatePath);
    ASSERT_NE(dialog, nullptr);
    // The dialog is filled first, then given its direct purchase, and only then opened and
    // coloured.
    dialog->Init(PropID::Hammer, {200, 3});
    dialog->InitDirectPurchase();
    dialog->OpenSelf();
    dialog->UpdateTextColor();
    Run(1);
    const pk::RgbaImage image = Shoot("buy_more_dialog");
    EXPECT_TRUE(Cream(image.At(360, 700))) << "inside the panel, between the icon and the buttons";
    // The list is static and would otherwise reach later tests.
    ads_const::PropWatchAdsData.clear();
    ExpectEverythingDrawn();
}

} // namespace
