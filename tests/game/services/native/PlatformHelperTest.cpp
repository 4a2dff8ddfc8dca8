/*
 * Covers the platform helper, the ways in which the app is asked to end, and the vibration switch.
 * Ending the app matters because the preference store is flushed on a pause, so both Helper::Quit
 * and SIGTERM have to produce one before the loop stops. The helper and the vibration controller
 * are reached through static handles to objects in the fixture's engine, which is why the fixture
 * clears those handles after each test.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/core/data/LocalStoreOperator.h"
#include "game/services/native/NativePlatform.h"
#include "game/services/native/VibrationController.h"
#include "platform/device/Haptics.h"
#include "platform/engine/QuitSignal.h"

#include <csignal>

#include <ostream>

namespace {

using Pebblewick::Bouncefold::Vibration::VibrationController;
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

class PlatformHelperTest : public ServicesFixture {
protected:
    PlatformHelperTest() {
        pk::Haptics::SetCurrent(&haptics);
        StartJava();
    }
    ~PlatformHelperTest() override {
        // A derived destructor runs before the base class and its members are destroyed. The
        // static handles are therefore emptied while the engine still exists, and do not lead the
        // next test to objects of this one.
        NativePlatform::Helper::instance = {};
        NativePlatform::Helper::platform.reset();
        VibrationController::instance = {};
        pk::Haptics::SetCurrent(nullptr);
    }

    pk::Haptics haptics{true};
};

TEST_F(PlatformHelperTest, init_makes_one_persistent_helper_that_reaches_the_java_helper) {
    settings.countryCode = "JP";
    // The constructor has already started a Java side. It is started again so that the country
    // code set above is taken up.
    StartJava();
    NativePlatform::NativePlatformMgr::Init();
    // The manager's Init has already made the helper, so this second call must find it and not add
    // another.
    NativePlatform::Helper::Init();
    Frame();
    int helpers = 0;
    for (std::size_t i = 0; i < engine.RootCount(); ++i) {
        // The helper may be a root itself or sit below another object, so both places are searched
        // under each root.
        pk::SceneObject* found = engine.Root(i).Find("PlatformHelper");
        if (engine.Root(i).Name() == "PlatformHelper" || found) ++helpers;
    }
    EXPECT_EQ(helpers, 1);
    ASSERT_TRUE(NativePlatform::Helper::instance);
    EXPECT_TRUE(engine.IsPersistent(NativePlatform::Helper::instance->Owner().Root()));
    EXPECT_EQ(NativePlatform::Helper::GetCountryCode(), "JP");
    EXPECT_EQ(Calls().back()["class"], "com.native_platform.bridge.HelperAndroidBridge");
}

TEST_F(PlatformHelperTest, quitting_pauses_the_app_which_flushes_the_store_before_the_loop_ends) {
    Store::RegisterApplicationEvent();
    NativePlatform::Helper::Init();
    // Only the growth of the counter is compared, because flushes may already have happened by
    // now.
    const int flushes = prefs.FlushCount();
    // Quit does not stop the loop itself. The request goes to the Java side and comes back as a
    // message, and the pause follows a frame later, which is why two frames are run.
    NativePlatform::Helper::Quit();
    Frame();  // the Java side asks the app to end
    EXPECT_TRUE(engine.QuitRequested());
    Frame();  // the pause arrives
    EXPECT_GT(prefs.FlushCount(), flushes);
}

TEST_F(PlatformHelperTest, sigterm_pauses_the_app_which_flushes_the_store_before_the_loop_ends) {
    Store::RegisterApplicationEvent();
    // The handler must be in place before the signal is raised, since the default action of
    // SIGTERM would end the test process.
    pk::QuitSignal::Install();
    pk::QuitSignal::Attach(engine);
    const int flushes = prefs.FlushCount();
    std::raise(SIGTERM);
    Frame();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_GT(prefs.FlushCount(), flushes);
    // Undone at the end because the signal handling would otherwise outlast the engine it is
    // attached to.
    pk::QuitSignal::Reset();
}

// An empty stored means that the key is absent, which is not the same as a stored false: only the
// absent key lets the device's support decide.
struct ShockCase {
    const char* name;
    std::optional<bool> stored;
    bool supported;
    bool on;
};
void PrintTo(const ShockCase& c, std::ostream* os) { *os << c.name; }

class VibrationStart : public PlatformHelperTest, public ::testing::WithParamInterface<ShockCase> {};

TEST_P(VibrationStart, the_stored_switch_wins_over_the_devices_support) {
    haptics.SetSupported(GetParam().supported);
    if (GetParam().stored) Store::Set(VibrationController::StoreKey, *GetParam().stored);
    // The first call to Instance creates the controller, which then reads the switch, so the
    // support and the stored value have to be set before it.
    EXPECT_EQ(VibrationController::Instance().IsShockOn, GetParam().on);
    EXPECT_EQ(haptics.InitializedCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, VibrationStart,
                         ::testing::Values(ShockCase{"nothing_stored_no_haptics", std::nullopt, false, false},
                                           ShockCase{"nothing_stored_with_haptics", std::nullopt, true, true},
                                           ShockCase{"stored_on_without_haptics", true, false, true},
                                           ShockCase{"stored_off_with_haptics", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformHelperTest, impacts_play_only_while_the_switch_is_on) {
    VibrationController& vibration = VibrationController::Instance();
    EXPECT_EQ(&VibrationController::Instance(), &vibration);
    EXPECT_TRUE(engine.IsPersistent(vibration.Owner()));
    vibration.SetShockOn(false);
    vibration.ImpactL();
    EXPECT_TRUE(haptics.Impacts().empty());
    vibration.SetShockOn(true);
    vibration.ImpactL();
    vibration.Impact();
    vibration.ImpactM();
    vibration.ImpactH();
    // Four impacts for four calls: Impact and ImpactM both play the medium one. The ImpactL made
    // while the switch was off is not played later.
    EXPECT_EQ(haptics.Impacts(), (std::vector<pk::HapticImpact>{pk::HapticImpact::Light, pk::HapticImpact::Medium,
                                                                pk::HapticImpact::Medium, pk::HapticImpact::Heavy}));
    EXPECT_FALSE(Store::IsHave(VibrationController::StoreKey));  // switching does not store
    EXPECT_EQ(Calls().back()["kind"], "haptics");
}

} // namespace
