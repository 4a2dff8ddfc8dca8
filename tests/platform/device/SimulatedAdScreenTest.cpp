/*
 * Starts a simulated ad through the Java bridge and checks, frame by frame, whether the ad's cover
 * is up, what its card says and whether a tap at the centre still reaches the app. Each parameter
 * row writes its close behaviour into the settings before the Java side is built from them. The
 * fixture then puts up an app with a click-counting button, and the test walks the clock through
 * the time before the cover, the time under it and the time after it. A last test without the
 * fixture detaches the screen in the middle of an ad.
 */
#include "tests/platform/device/DeviceFixture.h"

#include "platform/device/SimulatedAdScreen.h"
#include "platform/device/SimulatedJavaSide.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

namespace {

using Sim = pk::SimulatedJavaSide;

// Counts into an int owned by the fixture, so a test can read the count without looking the
// component up.
class ClickCounter : public pk::Component, public pk::IPointerClickHandler {
public:
    explicit ClickCounter(int& clicks) : _clicks(clicks) {}
    void OnPointerClick(const pk::PointerEventData&) override { ++_clicks; }

private:
    int& _clicks;
};

struct AdCase {
    const char* name;
    const char* method;
    bool rewarded;
    const char* close;  // "never": no close message, the screen still comes back
    double closeAfter;
    const char* title;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

// The phone's ad screen over an app whose own canvas sorts high and whose
// button covers the screen; ads show 0.2 s after the call.
class SimulatedAdScreenTest : public DeviceFixture, public ::testing::WithParamInterface<AdCase> {
protected:
    SimulatedAdScreenTest() {
        const AdCase& c = GetParam();
        settings.consent.reset();
        settings.conversion = "none";
        // A reference, so the two writes below land in `settings` itself; they have to come before
        // `java` is built from it.
        auto& kind = c.rewarded ? settings.rewarded : settings.interstitial;
        kind.close = c.close;
        kind.closeAfter = c.closeAfter;
        java = std::make_unique<Sim>(settings);
        bridge = std::make_unique<pk::NativeBridge>(java.get());
        bridge->Attach(engine);
        pk::SceneObject& app = engine.CreateObject("App");
        app.AddComponent<pk::Canvas>().SetSortingOrder(30000);
        pk::SceneObject& button = engine.CreateObject("Button", &app);
        pk::RectTransform::Of(button).SetSizeDelta({720, 1280});
        button.AddComponent<pk::Image>();
        button.AddComponent<ClickCounter>(clicks);
        screen = &pk::SimulatedAdScreen::Attach(engine, *java);
        FrameAt(0);
    }

    // A tap at the screen's centre at a time; whether the app's button took it.
    bool TapReachesTheApp(double at) {
        // Comparing with the count before the tap keeps the calls independent of each other within
        // one test.
        const int before = clicks;
        FrameAt(at);
        // (360, 640) is the middle of the 720 by 1280 screen. Down and Up are posted at the same
        // spot, and one frame then handles both as a click.
        events.Post({pk::PointerPhase::Down, pk::kMousePointer, {360, 640}});
        events.Post({pk::PointerPhase::Up, pk::kMousePointer, {360, 640}});
        FrameAt(at + 0.01);
        return clicks > before;
    }
    // A path that is not found gives "(none)", so the test fails with a readable text mismatch. A
    // part that is found has to carry a Text, whose result is used directly.
    std::string Shown(const char* part) const {
        pk::SceneObject* o = screen->Cover()->Find(part);
        return o ? o->GetComponent<pk::Text>()->GetText() : "(none)";
    }

    // Members are built in this order before the constructor body runs, so the renderer, UI and
    // event system exist before the app's objects do. `bridge` comes after `java` because it holds
    // a raw pointer to it and has to be destroyed first.
    pk::SimSettings settings;
    std::unique_ptr<Sim> java;
    std::unique_ptr<pk::NativeBridge> bridge;
    pk::NullBackend backend{{720, 1280}};
    pk::RenderSystem render{engine, backend};
    pk::UiSystem ui{engine, backend.ScreenSize()};
    pk::EventSystem events{engine};
    int clicks = 0;
    pk::SimulatedAdScreen* screen = nullptr;
};

TEST_P(SimulatedAdScreenTest, covers_the_app_and_takes_its_taps_while_the_ad_plays) {
    const AdCase& c = GetParam();
    EXPECT_TRUE(TapReachesTheApp(0.05)) << "no ad yet";
    bridge->CallVoid(std::string(Sim::AdvertisingProxyClass), c.method, {pk::NativeArg::Text("Somewhere")});
    EXPECT_FALSE(screen->Covering());
    // The call was made after the frame at 0.06, so a tap at 0.1 still falls inside the 0.2 s
    // delay.
    EXPECT_TRUE(TapReachesTheApp(0.1)) << "the ad's screen is not up yet";

    FrameAt(0.5);
    ASSERT_TRUE(screen->Covering());
    EXPECT_EQ(Shown("Card/Title"), c.title);
    // Whole seconds left, rounded up: closeAfter 2 gives ceil(1.5) = 2, 1 gives ceil(0.5) = 1 and
    // 3 gives ceil(2.5) = 3.
    EXPECT_EQ(Shown("Card/Countdown"), std::to_string(static_cast<int>(std::ceil(c.closeAfter - 0.5))));
    EXPECT_FALSE(TapReachesTheApp(0.6));
    // Drawn above everything the app draws.
    const auto entries = backend.LastFrame().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().key.order, std::numeric_limits<std::int32_t>::max());

    FrameAt(c.closeAfter - 0.05);
    EXPECT_EQ(Shown("Card/Countdown"), "1");
    // Holds for the "never" row as well: the cover goes away on time even when no close message is
    // sent.
    EXPECT_TRUE(TapReachesTheApp(c.closeAfter + 0.1)) << "the app's screen is back";
    EXPECT_FALSE(screen->Covering());
}

// The lambda turns each row's name into the test's suffix, where GoogleTest takes only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SimulatedAdScreenTest,
    ::testing::Values(AdCase{"video", "showRewardAds", true, "succ", 2, "Video playing"},
                      AdCase{"interstitial", "showInterstitialAds", false, "fail", 1, "Ad playing"},
                      AdCase{"video_whose_close_never_comes", "showRewardAds", true, "never", 3, "Video playing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimulatedAdScreen, detached_it_shows_nothing_more) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    Sim java;
    pk::NativeBridge bridge(&java);
    bridge.Attach(engine);
    pk::SimulatedAdScreen& screen = pk::SimulatedAdScreen::Attach(engine, java);
    bridge.CallVoid(std::string(Sim::AdvertisingProxyClass), "showRewardAds", {pk::NativeArg::Text("Somewhere")});
    clock.SetRealtime(0.5);
    engine.Frame();
    // Makes sure a cover is up at 0.5 s, since otherwise the check after Detach would pass without
    // proving anything.
    ASSERT_TRUE(screen.Covering());
    screen.Detach();
    engine.Frame();
    EXPECT_FALSE(screen.Covering());
}

} // namespace
