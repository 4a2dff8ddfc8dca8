/*
 * Plays the home scene on a virtual clock and checks what a player would see, tap and leave in the
 * records. The fixture sets up tables, templates, UI roots and a simulated Java side; EnterHome
 * then loads the scene, and Frame and Run move time on. The panel under ContentView can be
 * replaced at any moment, so cases look it up again through Panel(). Taps go in as pointer events,
 * and analytics are read back from the file kept under the test's folder. Much of the state is
 * shared by the whole process, so the destructor undoes what the constructor and the cases
 * installed.
 */
#include "tests/game/ForgetRecords.h"
#include "tests/game/gameplay/GameSceneWorld.h"
#include "tests/platform/device/DeviceFixture.h"

#include "game/core/config/base_const.h"
#include "game/core/config/specialBlockReward_const.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/meta/energy/EnergyTemplates.h"
#include "game/meta/energy/UpdateEnergy.h"
#include "game/meta/gifts/GiftButtonsBox.h"
#include "game/meta/home/HomePanelView.h"
#include "game/meta/home/HomeTemplates.h"
#include "game/meta/home/MainSceneBottomView.h"
#include "game/meta/home/MainSceneView.h"
#include "game/meta/settings/SettingTemplates.h"
#include "game/meta/settings/SettingView.h"
#include "game/ui/frame/DialogShow.h"
#include "game/meta/skins/MetaTemplates.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/SkinSystemDialog.h"
#include "game/meta/store/StoreDialog.h"
#include "game/meta/store/StoreTemplates.h"
#include "game/player/ItemGrant.h"
#include "game/player/Track.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/UIRoots.h"
#include "game/ui/frame/WaitingDialog.h"
#include "game/ui/language/LanguageManager.h"
#include "game/ui/widgets/UpdateMoney.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/SimulatedJavaSide.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

// Energy as the home panel asks for it, set by each case.
struct FakeEnergy : IEnergy {
    // Read at each question, so a case may change it up to the moment of the tap.
    bool have = true;
    int dialogs = 0;
    bool JudgeHaveEnergy() override { return have; }
    // Both callbacks are dropped, so nothing goes on after the dialog: a case sees the request
    // counted and the scene left as it was.
    void OpenEnergyDialog(Closed, std::function<void()>) override { ++dialogs; }
};

// The home scene as the program shows it: the real engine headless on a
// virtual clock, the home, game and skin templates, fresh player records on
// the shipped tables and the simulated Java side recording analytics.
class HomeSceneTest : public ::testing::Test, protected GameSceneWorld {
protected:
    // The order matters in places: the tables are loaded before the managers read their data, the
    // templates are registered before the roots are built and scenes loaded, and the Java side
    // exists before the bridge that gets its bare pointer.
    HomeSceneTest() {
        AdManager::Dispose();
        LogEvent::Dispose();
        LoadTables();
        HintManager::I().InitData();
        SkinManager::I().InitData();
        // The one-time boxes of a first board would cover the level.
        DB::User->IsShowWheelGuidence(true);
        DB::User->IsShowObstacleGuidence(true);
        DB::User->IsShowSawGuidence(true);
        HomeTemplates::Register(engine.Templates());
        MetaTemplates::Register(engine.Templates());
        EnergyTemplates::Register(engine.Templates());
        StoreTemplates::Register(engine.Templates());
        RegisterTemplates();
        HomeTemplates::InstallSeam();
        // Hands out the address of a member, so the destructor has to take it back before the
        // fixture goes.
        IEnergy::Install(&energy);
        roots = UIRoots::Build(engine);
        roots.HandOver();
        // The settings are adjusted before the Java side is built from them.
        settings.consent.reset();
        settings.conversion = "none";
        java = std::make_unique<pk::SimulatedJavaSide>(settings, folder / "analytics");
        bridge = std::make_unique<pk::NativeBridge>(java.get(), folder / "native" / "calls.jsonl");
        pk::NativeBridge::SetCurrent(bridge.get());
        bridge->Attach(engine);
        // A frame of zero length: the engine does one round of work while the clock stays where it
        // was.
        Frame(0);
    }
    // Seams, handlers and the current bridge are withdrawn while the members they point to still
    // exist. The records and tables go after the managers, and the folder goes last.
    ~HomeSceneTest() override {
        IEnergy::Install(nullptr);
        IHomeScene::Install(nullptr);
        MainRoot::Commons::Scripts::UpdateMoney::SetHomeButtonClick(nullptr);
        // The home scene switches multi-touch off, as the first case checks; the setting is static
        // and would carry over into other tests.
        pk::EventSystem::SetMultiTouchEnabled(true);
        AdManager::Dispose();
        LogEvent::Dispose();
        // Cleared before the bridge is freed, so nobody can fetch a dead one. The Java side
        // outlives the bridge, as it is freed only with the members.
        pk::NativeBridge::SetCurrent(nullptr);
        bridge.reset();
        EventMgr::Clear();
        SkinManager::Dispose();
        UserData::ISkinGrant::Install(nullptr);
        HintManager::Dispose();
        LevelManager::Dispose();
        ChallengeLevelManager::Dispose();
        ConfigManager::Clear();
        ForgetRecords();
        Store::SetStore(nullptr);
        std::filesystem::remove_all(folder);
    }

    // The clock moves first, so the frame already sees the new time.
    void Frame(double step = 1.0 / 60) {
        clock.Advance(step);
        engine.Frame();
    }
    // Turns a time into whole frames: 0.5 s at 1/60 gives 30 and 1.5 s gives 90. Rounding to the
    // nearest keeps a quotient such as 29.999 from losing a frame; a time under half a step runs
    // none.
    void Run(double seconds, double step = 1.0 / 60) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) Frame(step);
    }
    // The level is set before the load because the panel's label shows it. Half a second covers
    // the tenth of a second the panel takes to arrive. A failed ASSERT leaves only this helper,
    // not the case that called it.
    void EnterHome(int level = 7) {
        DB::User->MaxLv(level);
        SceneMgr::LoadScene(SceneShells::MainScene);
        Run(0.5);
        ASSERT_EQ(SceneMgr::GetCurSceneName(), "MainScene");
    }
    // Gives the panel only when ContentView has exactly one live child, so a null means no scene,
    // no content, an empty box, two panels at once, or a child of another kind. Cases use it both
    // to reach the panel and to prove that it is the only one.
    HomePanelView* Panel() const {
        pk::SceneObject* scene = SceneMgr::GetCurScene();
        pk::SceneObject* content = scene ? scene->Find("ContentView") : nullptr;
        if (!content) return nullptr;
        HomePanelView* found = nullptr;
        int live = 0;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            pk::SceneObject& child = content->Child(i);
            // A replaced panel can still hang here, marked for destruction; counting it would make
            // one panel look like two.
            if (child.IsPendingDestroy()) continue;
            ++live;
            found = child.GetComponent<HomePanelView>();
        }
        return live == 1 ? found : nullptr;
    }
    // Counts the live children whatever they are. Unlike Panel() it tells none from several, but
    // it needs a current scene with a ContentView.
    int PanelCount() const {
        pk::SceneObject* content = SceneMgr::GetCurScene()->Find("ContentView");
        int live = 0;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) live += content->Child(i).IsPendingDestroy() ? 0 : 1;
        return live;
    }
    // The middle of two opposite corners: (100, 40) and (300, 100) give (200, 70). The result goes
    // straight into pointer events, so the UI's world units are taken as screen points.
    static pk::Vector2 ScreenOf(pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Press and release are queued together at one point and handled by the single frame that
    // follows. Whatever the tap starts usually needs a Run after it.
    void TapOn(pk::SceneObject& o) {
        const pk::Vector2 at = ScreenOf(o);
        events.Post({pk::PointerPhase::Down, pk::kMousePointer, at});
        events.Post({pk::PointerPhase::Up, pk::kMousePointer, at});
        Frame();
    }
    // Reads the whole analytics file again at each call and counts the play button's clicks only;
    // the same event with another Type, such as the shop button's, is left out.
    int HomeClicks() const {
        int n = 0;
        for (const auto& line : JsonLinesOf(folder / "analytics" / "thinkinganalytics.jsonl"))
            if (line["event"] == "Home_Button_Click" && line["properties"]["Type"] == "Level") ++n;
        return n;
    }

    std::filesystem::path folder = TestFolder();
    // Declared before the Java side and the bridge: members are destroyed in reverse order, so the
    // settings outlast both.
    pk::SimSettings settings;
    std::unique_ptr<pk::SimulatedJavaSide> java;
    std::unique_ptr<pk::NativeBridge> bridge;
    FakeEnergy energy;
    UIRoots roots;
};

TEST_F(HomeSceneTest, the_home_panel_arrives_a_tenth_of_a_second_after_the_start) {
    DB::User->MaxLv(7);
    SceneMgr::LoadScene(SceneShells::MainScene);
    // The first two steps add up to 0.06 s, short of the tenth of a second; the third brings the
    // time to 0.11 s and the panel appears.
    Frame(0.01);
    Frame(0.05);
    EXPECT_EQ(PanelCount(), 0);
    Frame(0.05);
    ASSERT_NE(Panel(), nullptr);
    Frame(0.001);  // the panel's own start
    EXPECT_EQ(Panel()->levelTex->GetText(), "Level 7");
    EXPECT_FALSE(Panel()->challengeObject->ActiveSelf());
    EXPECT_FALSE(pk::EventSystem::MultiTouchEnabled());
}

TEST_F(HomeSceneTest, a_second_load_replaces_the_panel_and_a_type_off_the_menu_loads_none) {
    EnterHome();
    HomePanelView* first = Panel();
    ASSERT_NE(first, nullptr);
    // A Ref turns null once its object is destroyed. Comparing bare pointers would prove little,
    // since a new panel could land at the old address.
    const pk::Ref<HomePanelView> old(*first);
    // Asks through the event and not through a button, which lets the case send types that no
    // button has.
    EventMgr::EmitC<MainSceneBottomView>(MainSceneBottomView::GotoPanelKey, PanelButtonType::Store);
    Frame();
    ASSERT_NE(Panel(), nullptr) << "one panel, not two";
    EXPECT_EQ(old.Get(), nullptr);
    // The menu has five buttons, numbered 0 to 4, so 5 and -1 are the nearest values off either
    // end. Both must leave the present panel alone.
    EventMgr::EmitC<MainSceneBottomView>(MainSceneBottomView::GotoPanelKey, static_cast<PanelButtonType>(5));
    EventMgr::EmitC<MainSceneBottomView>(MainSceneBottomView::GotoPanelKey, static_cast<PanelButtonType>(-1));
    Frame();
    EXPECT_EQ(PanelCount(), 1);
}

TEST_F(HomeSceneTest, the_room_button_blocks_taps_briefly_and_reloads_the_panel) {
    EnterHome();
    const pk::Ref<HomePanelView> old(*Panel());
    Panel()->ClickGoRoomDesign(*Panel()->roomButton.Get());
    // Looked for before any frame runs: the blocking dialog has to be up when the click handler
    // returns, or a second tap could still get in.
    EXPECT_NE(WaitingDialog::Shared(), nullptr);
    Frame();
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(Panel(), nullptr);
}

TEST_F(HomeSceneTest, the_level_label_follows_a_change_of_language) {
    EnterHome(12);
    EXPECT_EQ(Panel()->levelTex->GetText(), "Level 12");
    // The panel is not reloaded here; the label has to follow the change by itself and keep its
    // number.
    LanguageManager::Instance().Language("French");
    Frame();
    EXPECT_EQ(Panel()->levelTex->GetText(), "Niveau 12");
    // Put back because the other cases expect English labels.
    LanguageManager::Instance().Language("English");
}

TEST_F(HomeSceneTest, before_a_challenge_level_the_label_reads_start_whatever_the_language) {
    // The challenge level equals the player's level, 9, which is what turns the label to START and
    // shows the challenge mark. It is set before the load so the panel finds it at its start.
    DB::ChallengeLevel->ChallengeLevelID(9);
    EnterHome(9);
    EXPECT_EQ(Panel()->levelTex->GetText(), "START");
    EXPECT_TRUE(Panel()->challengeObject->ActiveSelf());
    LanguageManager::Instance().Language("French");
    Frame();
    EXPECT_EQ(Panel()->levelTex->GetText(), "START");
    LanguageManager::Instance().Language("English");
}

TEST_F(HomeSceneTest, play_with_energy_enters_the_level_and_costs_nothing) {
    EnterHome(3);
    // Compared after the level has started. The fake only answers whether there is energy, so any
    // drop in the bag would come from the way into the level.
    const int before = DB::Bag->GetProp(PropID::Energy);
    TapOn(Panel()->playButton->Owner());
    // Long enough for the change of scene to finish; the tap by itself only starts it.
    Run(1.5);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "GameScene");
    ASSERT_NE(GameScene_Main::GameManager::I(), nullptr);
    EXPECT_NE(GameScene_Main::GameManager::I()->GetLevel(), nullptr);
    EXPECT_EQ(DB::Bag->GetProp(PropID::Energy), before);
    EXPECT_EQ(HomeClicks(), 1);
    EXPECT_EQ(energy.dialogs, 0);
}

TEST_F(HomeSceneTest, play_without_energy_opens_the_energy_dialog_and_is_still_counted) {
    // Only the answer changes against the case before, so the two together show that the click is
    // counted whether or not the level is entered.
    energy.have = false;
    EnterHome(3);
    TapOn(Panel()->playButton->Owner());
    Run(1.5);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "MainScene");
    EXPECT_EQ(energy.dialogs, 1);
    EXPECT_EQ(HomeClicks(), 1);
}

TEST_F(HomeSceneTest, the_skin_button_opens_the_skin_board) {
    EnterHome();
    pk::SceneObject* skin = SceneMgr::GetCurScene()->Find("TopView/SkinButton");
    ASSERT_NE(skin, nullptr);
    TapOn(*skin);
    Run(0.5);
    UIMgr::Entry entry;
    EXPECT_TRUE(UIMgr::TryGet<SkinSystemDialog>(entry));
}

TEST_F(HomeSceneTest, the_energy_display_is_in_place_and_the_later_features_buttons_stay_hidden) {
    EnterHome();
    pk::SceneObject* scene = SceneMgr::GetCurScene();
    // A new player has seen no interstitial: the remove-ads entrance keeps its button hidden.
    for (const char* path : {"TopView/RemoveAdsButton/Root"}) {
        pk::SceneObject* o = scene->Find(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_FALSE(o->ActiveInHierarchy()) << path;
    }
    // The gift buttons' box is in its place, empty before the first gift's level.
    pk::SceneObject* gifts = scene->Find("TopView/GiftButton");
    ASSERT_NE(gifts, nullptr);
    auto* box = gifts->GetComponentInChildren<GiftButtonsBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Buttons().empty());
    // From here on this name hides the fixture's fake energy.
    pk::SceneObject* energy = scene->Find("TopView/EnergyDisplay");
    ASSERT_NE(energy, nullptr);
    ASSERT_EQ(energy->ChildCount(), 1u);
    EXPECT_NE(energy->Child(0).GetComponent<UpdateEnergy>(), nullptr) << "the energy display";
}

TEST_F(HomeSceneTest, the_settings_button_opens_the_settings_dialog) {
    // Only this case registers the settings templates, and it does so before the scene loads so
    // that the tap can build the dialog.
    SettingTemplates::Register(engine.Templates());
    EnterHome();
    pk::SceneObject* button = SceneMgr::GetCurScene()->Find("TopView/SettingButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveInHierarchy());
    TapOn(*button);
    Run(1);
    UIMgr::Entry entry;
    // The frame's general dialog type is what gets looked up, so the settings are told from other
    // dialogs by the SettingView on its UIBase.
    ASSERT_TRUE(UIMgr::TryGet<DialogShow>(entry));
    EXPECT_NE(entry->UIBase->GetComponent<SettingView>(), nullptr);
}

TEST_F(HomeSceneTest, every_menu_button_loads_the_home_panel_and_only_the_home_tab_shows) {
    EnterHome();
    MainSceneBottomView& menu = *SceneMgr::GetCurScene()->GetComponentInChildren<MainSceneBottomView>();
    ASSERT_EQ(menu.ayButtons.size(), 5u);
    for (std::size_t i = 0; i < menu.ayButtons.size(); ++i) {
        SCOPED_TRACE(i);
        MButton& button = *menu.ayButtons[i].Get();
        // A button's place in the list equals its panel type, so just the one at Home may be
        // visible.
        EXPECT_EQ(button.Owner().ActiveInHierarchy(), i == static_cast<std::size_t>(PanelButtonType::Home));
        const pk::Ref<HomePanelView> old(*Panel());
        // Calls the handler directly, because four of the five buttons are hidden and could not be
        // tapped.
        menu.ClickMenuBtn(button);
        Run(0.5);
        EXPECT_EQ(old.Get(), nullptr) << "loaded anew";
        EXPECT_NE(Panel(), nullptr);
        // Neither the store nor another dialog may come up, not even for the Store button.
        EXPECT_EQ(engine.Find("StoreDialog"), nullptr);
        EXPECT_EQ(UIMgr::Count(), 0);
    }
}

TEST_F(HomeSceneTest, the_gold_counter_shows_the_bags_gold_and_its_add_button_is_counted_and_opens_nothing) {
    // Set before the scene loads, to check the counter's first text. The later gain of 50 checks
    // that it follows changes: 1250 becomes 1300.
    DB::Bag->Money(1250);
    EnterHome(6);
    MainSceneView& main = *SceneMgr::GetCurScene()->GetComponent<MainSceneView>();
    ASSERT_NE(main.objAddGold.Get(), nullptr);
    auto* counter = main.objAddGold->GetComponent<MainRoot::Commons::Scripts::UpdateMoney>();
    ASSERT_NE(counter, nullptr) << "the template's gold object is the gold counter";
    EXPECT_TRUE(main.objAddGold->ActiveInHierarchy());
    EXPECT_EQ(counter->numberTex->GetText(), "1250");
    DB::Bag->Modify(PropID::Money, 50, "Test");
    Run(0.5);
    EXPECT_EQ(counter->numberTex->GetText(), "1300");

    TapOn(counter->addButton->Owner());
    Run(1);
    std::vector<nlohmann::json> clicks;
    for (const auto& line : JsonLinesOf(folder / "analytics" / "thinkinganalytics.jsonl"))
        if (line["event"] == "Home_Button_Click") clicks.push_back(line["properties"]);
    // Compares the complete list with all properties, so a second click event or an additional
    // property fails as well. Level_ID is the 6 given to EnterHome.
    EXPECT_EQ(clicks, (std::vector<nlohmann::json>{nlohmann::json::parse(
                          R"({"GameType":"Normal","Type":"ShopButton","Level_ID":6,"IsNew":false})")}));
    EXPECT_EQ(UIMgr::Count(), 0) << "nothing opens";
    EXPECT_NE(Panel(), nullptr);
}

TEST_F(HomeSceneTest, the_remove_ads_button_opens_its_offer) {
    // The unlock level is a static shared by the whole test program, so it is kept here and put
    // back at the end.
    const std::int32_t unlockLv = base_const::AdFreeUnlockLv;
    base_const::AdFreeUnlockLv = 10;
    // One interstitial on record and a player exactly at the unlock level, 10, are what bring the
    // button out; a new player's stays hidden.
    DB::Track->TotalInterstitialSucNum(1);
    EnterHome(10);
    pk::SceneObject* scene = SceneMgr::GetCurScene();
    pk::SceneObject* noAds = scene->Find("TopView/RemoveAdsButton/Root");
    ASSERT_NE(noAds, nullptr);
    ASSERT_TRUE(noAds->ActiveInHierarchy());
    TapOn(*noAds);
    Run(1);
    EXPECT_NE(engine.Find("RemoveAdDialog"), nullptr);
    base_const::AdFreeUnlockLv = unlockLv;
}

TEST_F(HomeSceneTest, the_home_choice_of_the_game_brings_the_home_screen_back) {
    // The scene is loaded without EnterHome, so the level is set by hand; the label at the end
    // shows the same 2.
    DB::User->MaxLv(2);
    SceneMgr::LoadScene3D(SceneShells::GameScene);
    Run(0.5);
    ASSERT_NE(GameScene_Main::GameManager::I(), nullptr);
    bool loaded = false;
    // The calls are nested so that the home scene loads behind the black cut, which is lifted only
    // when the load reports back. The lambdas hold a reference to a local, so the Run below has to
    // finish them within this case.
    BlackCutDialog::Show([&] { IHomeScene::Current().LoadHome([&] {
        loaded = true;
        BlackCutDialog::Hide();
    }); });
    Run(1.5);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), "MainScene");
    // The game was loaded as a 3D scene, so going home has to remove that one too, and its
    // GameManager with it.
    EXPECT_EQ(SceneMgr::GetCurScene3D(), nullptr);
    EXPECT_EQ(GameScene_Main::GameManager::I(), nullptr);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->levelTex->GetText(), "Level 2");
}

TEST_F(HomeSceneTest, returning_home_after_midnight_resets_the_days_special_blocks_once) {
    // 23:59:30 local time, the tracked day being today.
    clock.SetWall(std::chrono::system_clock::time_point(std::chrono::seconds(1775001570)));
    pk::DateTime today = clock.LocalDate();
    // The tracked day is a bare date, so the time of day is cut off.
    today.hour = today.minute = today.second = today.millisecond = 0;
    DB::Track->dtCurDay = today;
    DB::SpecialBlockData->AvailableDailyCount(4);
    EnterHome();
    EXPECT_EQ(DB::SpecialBlockData->AvailableDailyCount(), 4);
    // The clock reads 23:59:30.5 after the first entry, so 30 s more bring it to 00:00:00.5 of the
    // next day.
    Run(30);
    // Set again after midnight, so the zero below must come from entering the scene and not from
    // the day's change alone.
    DB::SpecialBlockData->AvailableDailyCount(4);
    EnterHome();
    EXPECT_EQ(DB::SpecialBlockData->AvailableDailyCount(), 0) << "the first entry of the new day";
    // The new day is tracked by now, so a third entry must leave this 2 as it is.
    DB::SpecialBlockData->AvailableDailyCount(2);
    EnterHome();
    EXPECT_EQ(DB::SpecialBlockData->AvailableDailyCount(), 2);
}

} // namespace
