/*
 * Fetches two HUD widgets from a running game scene, switches them on by hand and checks what
 * their calls do to the hearts, the bars, the red flash and the game status. Level 3 is entered
 * first, because the widgets are looked up in the current scene. Animated results are checked
 * after Run has let their time pass.
 */
#include "GameSceneFixture.h"

#include "game/gameplay/hud/LevelExtraViews.h"
#include "game/ui/effects/UIGrayscaleImage.h"
#include "platform/ui/Image.h"

#include <vector>

namespace {

// The lives and waves widgets the scene carries for level kinds it does not
// play yet, driven directly.
class LevelExtraViewsTest : public GameSceneFixture {
protected:
    // The result is dereferenced at once, so a scene holding a T must already be loaded.
    template <class T>
    T& Widget() const {
        return *SceneMgr::GetCurScene()->GetComponentInChildren<T>(true);
    }
};

TEST_F(LevelExtraViewsTest, hearts_grey_out_from_the_current_value_and_a_loss_flashes_the_screen) {
    MarkGuidanceSeen();
    Enter(3);
    auto& health = Widget<GameScene_UI_Top::HealthView>();
    health.Owner().SetActive(true);
    Frame();
    ASSERT_EQ(health._healths.size(), 3u);
    EXPECT_FALSE(health._redScreenAnimator->Owner().ActiveSelf());
    // Hearts count from index 0: a value of 2 leaves 0 and 1 lit and greys 2.
    health.SetHealth(2, true);
    EXPECT_FALSE(health._healths[1]->Grayscale());
    EXPECT_TRUE(health._healths[2]->Grayscale());
    EXPECT_TRUE(health._redScreenAnimator->Owner().ActiveSelf()) << "a heart was lost";
    Run(0.6);
    EXPECT_FALSE(health._redScreenAnimator->Owner().ActiveSelf()) << "the flash stops after 0.5 s";
    health.SetHealth(2, true);
    EXPECT_FALSE(health._redScreenAnimator->Owner().ActiveSelf()) << "no heart lost, no flash";
}

TEST_F(LevelExtraViewsTest, a_wave_bar_fills_while_the_game_waits_then_play_goes_on) {
    MarkGuidanceSeen();
    Enter(3);
    auto& waves = Widget<GameScene_UI_Top::RegenerateView>();
    waves.Owner().SetActive(true);
    waves.Init(3);
    // Three waves need a bar for each step between them, 3 - 1 = 2.
    ASSERT_EQ(waves._barsObj.size(), 2u);
    EXPECT_TRUE(waves.spotObj->ActiveSelf());
    int done = 0;
    waves.PlayLoadNextWaveAnim([&] { ++done; });
    EXPECT_EQ(GM().Status(), GameStatus::Waiting);
    Run(1.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_FLOAT_EQ(waves._bars[0]->FillAmount(), 1.0f);
    waves.PlayLoadNextWaveAnim([&] { ++done; });
    Run(1.1);
    // Both bars are used up, so this call reports back without any Run.
    waves.PlayLoadNextWaveAnim([&] { ++done; });
    EXPECT_EQ(done, 3) << "with every bar used the wave completes at once";
    waves.Init(1);
    EXPECT_FALSE(waves.spotObj->ActiveSelf());
}

} // namespace
