#include "tests/game/ForgetRecords.h"
#include "tests/platform/device/DeviceFixture.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"
#include "game/core/util/MUtilFile.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelManager.h"
#include "game/gameplay/dialogs/victory/VictoryDialog.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/chests/ChestTemplates.h"
#include "game/meta/energy/EnergyMgr.h"
#include "game/meta/energy/EnergyTemplates.h"
#include "game/meta/home/HomeTemplates.h"
#include "game/meta/skins/MetaTemplates.h"
#include "game/meta/skins/SkinColoring.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/special/SpecialBlockRewardManager.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/native/AdvertisingProxy.h"
#include "game/services/native/AppsflyerSDK.h"
#include "game/services/native/FacebookSDK.h"
#include "game/services/native/WenloUtils.h"
#include "game/startup/ApplicationSetting.h"
#include "game/startup/LoadingScene.h"
#include "game/startup/StartupTemplates.h"
#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/FrameTemplates.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/SceneShells.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/UIRoots.h"
#include "platform/audio/Audio.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/SimulatedJavaSide.h"
#include "platform/device/SimulatedStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A configuration check the test finishes by hand, as the updater does: the
// finish hook runs only when it is set at that moment.
class HeldCheck final : public UpdateVersion {
public:
    bool finishInside = false;  // no network: the check is over inside CheckVersion
    int checks = 0;
    void CheckVersion() override {
        ++checks;
        if (finishInside) Finish();
    }
    void Finish() {
        if (func_finish) func_finish();
    }
};

// The loading screen as the program shows it: the real engine headless on a
// virtual clock, every template of the game, the simulated Java side and
// store, fresh player records in memory. Each case opens the loading screen
// itself, so it can hold the check before the screen starts.
class LoadingSceneTest : public ::testing::Test {
protected:
    using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;
    static constexpr float S = StartupTemplates::LoadingUnits;

    LoadingSceneTest() {
        Store::SetStore(&prefs);
        EventMgr::Clear();
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        pk::Audio::Install(std::make_shared<pk::NullAudioBackend>());
        LoadingScene::DataSource = &manager;
        SkinColoring::InstallSeam();
        EnergyMgr::InstallSeams();
        SpecialBlockRewardManager::InstallSeam();
        HomeTemplates::InstallSeam();
        Scenes::GameScene::Victory::VictoryDialog::InstallSeam();
        GameSceneTemplates::Register(engine.Templates());
        HomeTemplates::Register(engine.Templates());
        MetaTemplates::Register(engine.Templates());
        EnergyTemplates::Register(engine.Templates());
        ChestTemplates::Register(engine.Templates());
        Scenes::GameScene::Victory::VictoryDialog::RegisterTemplate(engine.Templates());
        FrameTemplates::Register(engine.Templates());
        SceneShells::Register(engine.Templates());
        StartupTemplates::Register(engine);
        LoadingScene::OnTablesLoaded = [] { LevelManager::I().InitData(); };
        settings.consent.reset();
        settings.conversion = "none";
        java = std::make_unique<pk::SimulatedJavaSide>(settings, folder / "analytics");
        bridge = std::make_unique<pk::NativeBridge>(java.get(), folder / "native" / "calls.jsonl");
        pk::NativeBridge::SetCurrent(bridge.get());
        bridge->Attach(engine);
        store = std::make_unique<pk::SimulatedStore>(pk::StoreSimSettings{}, folder / "native" / "store.json",
                                                     [this](const nlohmann::ordered_json& line) { bridge->LogLine(line); });
        store->Attach(engine);
        pk::StoreService::SetCurrent(store.get());
    }
    ~LoadingSceneTest() override {
        LoadingScene::OnTablesLoaded = nullptr;
        LoadingScene::DataSource = nullptr;
        ApplicationSetting::OnSetPause = nullptr;
        pk::EventSystem::SetMultiTouchEnabled(true);
        pk::StoreService::SetCurrent(nullptr);
        AdManager::Dispose();
        LogEvent::Dispose();
        AdvertisingProxy::ResetState();
        AppsflyerSDK::ResetState();
        FacebookSDK::ResetState();
        WenloUtils::ResetState();
        pk::NativeBridge::SetCurrent(nullptr);
        EventMgr::Clear();
        SkinManager::Dispose();
        UserData::ISkinGrant::Install(nullptr);
        HintManager::Dispose();
        ChestRoomManager::Dispose();
        LevelManager::Dispose();
        ChallengeLevelManager::Dispose();
        EnergyMgr::UninstallSeams();
        IHomeScene::Install(nullptr);
        ConfigManager::Clear();
        ForgetRecords();
        Store::SetStore(nullptr);
        pk::Audio::Install(nullptr);
        std::filesystem::remove_all(folder);
    }

    void Frame(double step = 1.0 / 60) {
        clock.Advance(step);
        engine.Frame();
    }
    void Run(double seconds, double step = 1.0 / 60) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) Frame(step);
    }

    // The loading screen, not started yet, with a check held by the test.
    LoadingScene& Open(bool finishInside = false) {
        UIRoots::Build(engine).HandOver();
        pk::SceneObject* scene = SceneMgr::LoadScene(LoadingScene::TemplatePath);
        EXPECT_NE(scene, nullptr);
        loading = pk::Ref<LoadingScene>(scene->GetComponent<LoadingScene>());
        pk::SceneObject& o = engine.CreateObject("HeldCheck");
        check = &o.AddComponent<HeldCheck>();
        check->finishInside = finishInside;
        loading->pUpdateVersion = pk::Ref<UpdateVersion>(*check);
        return *loading;
    }
    std::string Label() const { return loading->textProgress->GetText(); }
    static std::string Percent(double units) { return std::to_string(static_cast<int>(std::floor(100 * units / (S + 7)))) + "%"; }
    int BeginGameEvents() const {
        int count = 0;
        for (const auto& line : JsonLinesOf(folder / "analytics" / "thinkinganalytics.jsonl"))
            count += line.contains("event") && line["event"] == "Start_Begin_Game" ? 1 : 0;
        return count;
    }

    std::filesystem::path folder = TestFolder();
    pk::MemoryPrefStore prefs;
    Tolvane::DataCenter::DataManager manager;
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
    pk::NullBackend backend{{720, 1280}};
    pk::RenderSystem render{engine, backend};
    pk::UiSystem ui{engine, backend.ScreenSize()};
    pk::EventSystem events{engine};
    pk::SimSettings settings;
    std::unique_ptr<pk::SimulatedJavaSide> java;
    std::unique_ptr<pk::NativeBridge> bridge;
    std::unique_ptr<pk::SimulatedStore> store;
    pk::Ref<LoadingScene> loading;
    HeldCheck* check = nullptr;
};

// No network: the check ends inside CheckVersion, before the counter has
// counted, so the bar only ever shows the run's own units.
TEST_F(LoadingSceneTest, a_check_over_at_once_kills_the_counter_before_it_counts) {
    LoadingScene& screen = Open(true);
    Frame();
    EXPECT_EQ(check->checks, 1);
    EXPECT_TRUE(screen.LoadingStarted());
    EXPECT_EQ(screen.fMax, S + 7);
    EXPECT_EQ(Label(), "0%");
    // One frame a step: A; B and the data load; one unit; C; D and the jump.
    const double units[] = {1, 3, 4, 5, 6};
    for (double expected : units) {
        Frame();
        EXPECT_EQ(screen.fCur, expected);
        EXPECT_EQ(Label(), Percent(expected));
    }
    EXPECT_EQ(screen.usedTime, 0) << "the counter never reported";
    Run(1);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "GameScene");
}

// The check ends at counter value 1.5: the counter stops there and the run
// adds its six units on top of it.
TEST_F(LoadingSceneTest, a_check_finishing_mid_count_stops_the_counter_where_it_stands) {
    LoadingScene& screen = Open();
    while (screen.usedTime < 1.5f) Frame(0.25);
    EXPECT_EQ(screen.usedTime, 1.5f);
    EXPECT_EQ(Label(), Percent(1.5));
    EXPECT_FALSE(screen.LoadingStarted());
    check->Finish();
    EXPECT_TRUE(screen.LoadingStarted());
    EXPECT_FALSE(check->func_finish) << "the finish hook is cleared as it runs";
    const double units[] = {1, 3, 4, 5, 6};
    for (double n : units) {
        Frame(0.25);
        EXPECT_EQ(screen.usedTime, 1.5f) << "the counter no longer runs";
        EXPECT_FLOAT_EQ(screen.fCur, 1.5f + static_cast<float>(n));
        EXPECT_EQ(Label(), Percent(1.5 + n));
    }
}

// The check never finishes: the counter starts the run at 3 s and a finish
// that comes later, during the run or after the screen is gone, changes nothing.
TEST_F(LoadingSceneTest, a_check_that_never_finishes_is_outrun_by_the_counter) {
    LoadingScene& screen = Open();
    Frame();
    const double opened = clock.RealtimeSinceStartup();
    while (!screen.LoadingStarted() && clock.RealtimeSinceStartup() < opened + 5) Frame();
    EXPECT_NEAR(clock.RealtimeSinceStartup() - opened, 3.0, 1.5 / 60);
    EXPECT_EQ(screen.usedTime, 3.0f);
    EXPECT_FALSE(check->func_finish) << "the counter took the finish hook away";
    Frame();
    check->Finish();
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(screen.fCur, 9.0f) << "one run of six units on the counter's three";
    EXPECT_EQ(Label(), "100%");
    Run(1);
    EXPECT_FALSE(loading) << "the screen was replaced";
    check->Finish();
    Run(0.5);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "GameScene");
    EXPECT_EQ(BeginGameEvents(), 1);
}

struct PlayerCase {
    const char* name;
    int maxLv;  // 0: a brand-new player, nothing stored
    const char* scene;
    bool covered;  // entered behind the black cover
};
void PrintTo(const PlayerCase& c, std::ostream* out) { *out << c.name; }

class LoadingScenePlayerTest : public LoadingSceneTest, public ::testing::WithParamInterface<PlayerCase> {};

// Where a player lands, and the start event once the new scene shows.
TEST_P(LoadingScenePlayerTest, lands_by_the_highest_level_reached) {
    const PlayerCase& c = GetParam();
    if (c.maxLv > 0) {
        // What an earlier run stored.
        Tolvane::DataCenter::DataManager earlier;
        DB::Init(earlier);
        DB::User->MaxLv(c.maxLv);
        ForgetRecords();
    }
    Open(true);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(DB::User->MaxLv(), c.maxLv > 0 ? c.maxLv : 1);
    EXPECT_EQ(BeginGameEvents(), 0) << "sent only once the new scene shows";
    EXPECT_EQ(engine.Find(BlackCutDialog::TemplatePath) != nullptr, c.covered);
    Run(2);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), c.scene);
    EXPECT_EQ(BeginGameEvents(), 1);
    Run(2);
    EXPECT_EQ(BeginGameEvents(), 1);
}

INSTANTIATE_TEST_SUITE_P(Players, LoadingScenePlayerTest,
                         ::testing::Values(PlayerCase{"new", 0, "GameScene", true},
                                           PlayerCase{"on_level_1", 1, "GameScene", true},
                                           PlayerCase{"returning", 2, "MainScene", false},
                                           PlayerCase{"far_on", 40, "MainScene", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A step that throws is logged and skipped; the steps after it still run and
// the screen still leaves.
TEST_F(LoadingSceneTest, a_throwing_step_is_logged_and_skipped) {
    pk::Log::Capture log;
    LoadingScene& screen = Open(true);
    bool later = false;
    screen.AddProgressMaxS([] { throw std::runtime_error("no disk"); });
    screen.AddProgressMaxE([&later] { later = true; });
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_TRUE(log.Contains("start step 1 failed and is skipped: no disk", pk::LogLevel::Error));
    EXPECT_TRUE(later);
    EXPECT_FALSE(ConfigManager::cfgLevelData.empty()) << "the table step after it ran";
    // With no counter units every step still counts: six of the run and the two added.
    EXPECT_EQ(screen.fMax, S + 7 + 2);
    EXPECT_EQ(screen.fCur, 6 + 2);
    EXPECT_EQ(Label(), "72%");  // floor(100 * 8 / 11)
    Run(1);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "GameScene");
}

// Start steps see the default player data, end steps the stored data.
TEST_F(LoadingSceneTest, start_steps_run_before_the_data_load_and_end_steps_after) {
    {
        Tolvane::DataCenter::DataManager earlier;
        DB::Init(earlier);
        DB::User->MaxLv(7);
        ForgetRecords();
    }
    LoadingScene& screen = Open(true);
    int seenAtStart = 0, seenAtEnd = 0;
    screen.AddProgressMaxS([&] { seenAtStart = DB::User->MaxLv(); });
    screen.AddProgressMaxE([&] { seenAtEnd = DB::User->MaxLv(); });
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(seenAtStart, 1);
    EXPECT_EQ(seenAtEnd, 7);
}

// Downloaded tables that cannot be read give way to the built-in ones.
TEST_F(LoadingSceneTest, unreadable_downloaded_tables_fall_back_to_the_built_in_ones) {
    MUtil::File::SetOverlayFolder(folder / "data", "9.9.9");
    std::filesystem::create_directories(MUtil::File::OverlayFolder() / "Json");
    std::FILE* f = std::fopen((MUtil::File::OverlayFolder() / "Json" / "cfgLevelData.json").c_str(), "w");
    std::fputs("{ not json", f);
    std::fclose(f);
    pk::Log::Capture log;
    Open(true);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(ConfigManager::cfgLevelData.empty());
    EXPECT_TRUE(LoadingScene::StartFailure().empty());
    Run(1);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "GameScene");
}

// The first scene's settings, its roots and its way on to the loading screen.
TEST_F(LoadingSceneTest, the_first_scene_applies_the_process_settings_and_opens_the_loading_screen) {
    std::setlocale(LC_ALL, "C.UTF-8");
    pk::EventSystem::SetMultiTouchEnabled(false);
    pk::Application::SetTargetFrameRate(30);
    std::vector<bool> pauses;
    ApplicationSetting::OnSetPause = [&pauses](bool paused) { pauses.push_back(paused); };
    ASSERT_TRUE(engine.LoadScene(StartupTemplates::LaunchScene));
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
    EXPECT_EQ(std::locale().name(), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 1234.5);
    EXPECT_STREQ(text, "1234.50");
    EXPECT_TRUE(pk::EventSystem::MultiTouchEnabled());
    EXPECT_EQ(pk::Application::TargetFrameRate(), 60);
    EXPECT_EQ(pk::Application::SleepTimeout(), pk::Application::kNeverSleep);
    EXPECT_TRUE(SceneMgr::MainRoot);
    EXPECT_TRUE(UIMgr::SuperRoot);
    EXPECT_EQ(SceneMgr::info.width, 720);
    Frame();
    EXPECT_EQ(SceneMgr::GetCurSceneName(), LoadingScene::TemplatePath);
    engine.PostApplicationFocus(false);
    engine.PostApplicationFocus(true);
    Frame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The real check, with no server configured, ends at once.
    Run(1);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "GameScene");
    pk::SceneObject* updater = engine.Find("UpdateVersion");
    ASSERT_NE(updater, nullptr) << "the updater outlives the loading screen";
    EXPECT_TRUE(engine.IsPersistent(*updater));
}

} // namespace
