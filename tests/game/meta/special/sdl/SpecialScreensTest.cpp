/*
 * Draws the special block's reward dialog and its in-level gold counter through a software
 * renderer, then checks the picture and the widgets' state. The fixture registers both templates
 * before any test builds a widget from them, and starts the simulated platform and the ads. Each
 * test changes the bag, opens or triggers its widget, runs simulated time and shoots the screen,
 * and every error logged by then becomes a test failure.
 */
#include "tests/SdlScreen.h"
#include "tests/game/services/ServicesFixture.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/IEventSender.h"
#include "game/core/events/Witness.h"
#include "game/meta/special/SpecialBlockGetReward.h"
#include "game/meta/special/SpecialBlockRewardDialog.h"
#include "game/meta/special/SpecialRewardItem.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/render/Camera.h"
#include "platform/engine/Log.h"
#include "platform/render/sdl/RgbaImage.h"

#include <memory>

namespace {

// The special block's reward dialog drawn through the SDL software renderer
// into build/…/screens/special_block_reward.png, to be looked at.
class SpecialScreensTest : public ServicesFixture {
protected:
    SpecialScreensTest() {
        SpecialBlockRewardDialog::RegisterTemplate(engine.Templates());
        SpecialRewardItem::RegisterTemplates(engine.Templates());
        screen = std::make_unique<SdlScreen>(engine, "screens");
        StartJava();
        AdManager::I().Initialize();
    }
    // A member, so it exists before the constructor body runs and also covers template
    // registration and ad start-up.
    pk::Log::Capture log;
    std::unique_ptr<SdlScreen> screen;
};

TEST_F(SpecialScreensTest, the_reward_dialog) {
    ASSERT_NE(screen->sdl, nullptr);
    DB::Bag->Modify(PropID::Money, 250, "Test");
    ASSERT_NE(SpecialBlockRewardDialog::Create(20, nullptr), nullptr);
    Run(1.2);
    const auto image = screen->Shoot("special_block_reward");
    ASSERT_TRUE(image);
    for (const auto& e : log.Entries())
        if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
    // The gold block in the middle of the panel: warm, red above blue.
    const auto block = image->At(360, 640 - 150 + 20);
    // The margin of 60 rules out grey or white, where red and blue are about equal.
    EXPECT_GT(block[0], block[2] + 60) << int(block[0]) << "," << int(block[1]) << "," << int(block[2]);
}

struct Sender : Tolvane::EventSystem::IEventSender {};

TEST_F(SpecialScreensTest, the_in_level_gold_counter_with_its_coins_on_the_way) {
    ASSERT_NE(screen->sdl, nullptr);
    SpecialRewardItem& counter = SpecialRewardItem::Build(*UIMgr::DownRoot.Get());
    Frame(0.01);
    DB::Bag->Modify(PropID::Money, 270, "Test");
    // The block stood in the lower middle of the screen.
    const pk::Vector3 block = pk::Camera::Main()->ScreenToWorldPoint({360, 400, 0});
    // The event carries the amount and the block's position but adds nothing to the bag: the
    // counter ends at 270, not 290.
    Tolvane::EventSystem::EventDispatcher::DispatchEvent(Sender{}, Tolvane::EventSystem::Witness<SpecialBlockGetReward>::_,
                                                         std::int32_t{20}, block);
    Run(0.6);
    ASSERT_TRUE(counter.root->ActiveSelf());
    EXPECT_TRUE(screen->Shoot("special_block_counter"));
    for (const auto& e : log.Entries())
        if (e.level == pk::LogLevel::Error) ADD_FAILURE() << e.text;
    // Long enough for the coins to land and the counter to hide itself again.
    Run(3);
    EXPECT_EQ(counter.goldNumber->GetText(), "270");
    EXPECT_FALSE(counter.root->ActiveSelf());
}

} // namespace
