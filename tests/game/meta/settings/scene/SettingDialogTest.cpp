/*
 * Drives the settings dialog by taps and checks both what changes at once and what reaches the
 * preference store. Open taps a home button to bring the dialog up, Part and its helpers find
 * pieces by path, and Restart loads the player afresh to show what was really stored. Sound,
 * vibration, language and account state live in shared singletons, so Restart and the destructor
 * drop or detach them. The haptics and the browser are recorders owned by the fixture, which lets
 * cases count impacts and opened pages.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/core/data/DataManager.h"
#include "game/meta/home/MainSceneBottomView.h"
#include "game/meta/home/PanelButtonType.h"
#include "game/meta/settings/AccountReset.h"
#include "game/meta/settings/LanguageCtrl.h"
#include "game/meta/settings/SettingEntrance.h"
#include "game/meta/settings/SettingTemplates.h"
#include "game/meta/settings/SettingView.h"
#include "game/player/Bag.h"
#include "game/services/analytics/LogEventLogin.h"
#include "game/services/native/NativePlatform.h"
#include "game/services/native/VibrationController.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/TipDialog.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/device/Browser.h"
#include "platform/device/Haptics.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Pebblewick::Bouncefold::Vibration::VibrationController;
using Tolvane::DataCenter::DataManager;

// The settings dialog on the game's frame: the shipped language tables and
// settings assets, fresh player records in the test's preference store,
// the haptics and the browser recording what they are asked.
class SettingDialogTest : public ServicesFixture {
protected:
    SettingDialogTest() {
        // Drops whatever language an earlier test left, so the next use loads the tables again.
        LanguageManager::Clear();
        SettingTemplates::Register(engine.Templates());
        // The Java side is started before analytics and the native helper are initialised.
        StartJava();
        LogEvent::I().Init();
        NativePlatform::Helper::Init();
        pk::Haptics::SetCurrent(&haptics);
        pk::Browser::SetCurrent(&browser);
        AccountReset::SetModels(&manager);
        // The step before a reset is replaced by a counter, so a case can tell that it ran exactly
        // once. The lambda holds this fixture and is removed in the destructor.
        AccountReset::SetPreparation([this] { ++preparations; });
        Frame();
    }
    // Takes back every pointer to a member or to the fixture while those still exist.
    ~SettingDialogTest() override {
        AccountReset::SetPreparation(nullptr);
        AccountReset::SetModels(nullptr);
        pk::Browser::SetCurrent(nullptr);
        pk::Haptics::SetCurrent(nullptr);
        NativePlatform::Helper::platform.reset();
        LanguageManager::Clear();
    }

    // Taps the home screen's settings button and lets the dialog open.
    pk::SceneObject& Open() {
        // The button is built once and used again by later calls in the same case, also after the
        // dialog has closed or the player was reloaded.
        if (!entrance) {
            // Built as a template, so the entrance wakes with its button set.
            engine.Templates().Register("SettingButton", [](pk::SceneObject& o) {
                pk::RectTransform::Of(o).SetSizeDelta({96, 96});
                o.AddComponent<pk::Image>();
                auto& button = o.AddComponent<MButton>();
                o.AddComponent<SettingEntrance>().clickButton = pk::Ref<MButton>(button);
            });
            pk::SceneObject* o = engine.Instantiate("SettingButton", UIMgr::DownRoot.Get());
            pk::RectTransform::Of(*o).SetAnchoredPosition({300, 560});
            entrance = pk::Ref<pk::SceneObject>(*o);
        }
        TapOn(*entrance.Get());
        // A second lets the dialog finish opening, so its parts are in place for the next tap.
        Run(1);
        pk::SceneObject* dialog = Dialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Looks among the direct children of the top root for one with a SettingView. A dialog marked
    // for destruction counts as gone, which is what CloseDialog relies on.
    pk::SceneObject* Dialog() const {
        pk::SceneObject* top = UIMgr::TopRoot.Get();
        for (std::size_t i = 0; top && i < top->ChildCount(); ++i) {
            pk::SceneObject& child = top->Child(i);
            if (!child.IsPendingDestroy() && child.GetComponent<SettingView>()) return &child;
        }
        return nullptr;
    }
    // Looks the dialog up at each call, so a path works again after closing and reopening. It
    // returns a reference and therefore throws when something is missing; the test framework
    // reports that as a failure with the path in it.
    pk::SceneObject& Part(const char* path) const {
        pk::SceneObject* dialog = Dialog();
        pk::SceneObject* found = dialog ? dialog->Find(path) : nullptr;
        if (!found) throw std::runtime_error(std::string("no ") + path);
        return *found;
    }
    // Built from the row's name: "Music" becomes "Panel/Music/Switch".
    MButton& Switch(const char* row) const { return *Part((std::string("Panel/") + row + "/Switch").c_str()).GetComponent<MButton>(); }
    std::string TextOf(const char* path) const { return Part(path).GetComponent<MText>()->GetText(); }
    LanguageCtrl& List() const { return *Part("Panel/Language").GetComponent<LanguageCtrl>(); }
    float ListHeight() const { return pk::RectTransform::Of(Part("Panel/Language/Scroll")).SizeDelta().y; }

    static pk::Vector2 ScreenOf(pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void TapOn(pk::SceneObject& o) { Tap(ScreenOf(o)); }
    void TapPart(const char* path) { TapOn(Part(path)); }
    // Closes by the real button. The second of running matters, because some settings are stored
    // only as the dialog goes.
    void CloseDialog() {
        TapPart("Panel/CloseBtn");
        Run(1);
        ASSERT_EQ(Dialog(), nullptr);
    }
    // Null when no question is open, so cases can assert on it before reading its texts.
    TipDialog* Question() const {
        UIMgr::Entry entry;
        return UIMgr::TryGet<TipDialog>(entry) ? dynamic_cast<TipDialog*>(entry->UIBase.Get()) : nullptr;
    }
    // Taps the button itself, then waits for the answer to take effect and the question to close.
    void Answer(bool yes) {
        TipDialog* tip = Question();
        ASSERT_NE(tip, nullptr);
        TapOn((yes ? tip->yesBtn : tip->noBtn)->Owner());
        Run(1);
    }
    // The row of a language in the list.
    pk::SceneObject* Row(const std::string& name) const {
        // Rows are matched by the name in the button's data, not by the visible text, which is the
        // language's own description.
        for (const auto& ref : List()._languageItems)
            if (pk::SceneObject* row = ref.Get())
                if (row->GetComponent<MButton>()->Data()->sParam == name) return row;
        return nullptr;
    }
    static bool Ticked(pk::SceneObject& row) { return row.Find("Toggle")->GetComponent<pk::Toggle>()->IsOn(); }

    // Reads the player from the preference store again, as a new launch would.
    void Restart() {
        // A new manager is filled from the same preference store, so only what was written there
        // comes back; values held in memory are lost.
        fresh = std::make_unique<DataManager>();
        DB::Init(*fresh);
        fresh->LoadData(nullptr);
        // The account reset has to work on the new manager from now on, not on the fixture's first
        // one.
        AccountReset::SetModels(fresh.get());
        // Audio and vibration hold their switches in memory. Dropping them makes the next use
        // start from the loaded player, and the frame carries the destruction out.
        if (AudioMgr* audio = AudioMgr::Live()) audio->Dispose();
        if (VibrationController* vibration = VibrationController::instance.Get()) pk::Destroy(vibration->Owner());
        Frame();
    }

    pk::Haptics haptics;
    pk::RecordingBrowser browser;
    pk::Ref<pk::SceneObject> entrance;
    // Empty until a case calls Restart; kept as a member because DB goes on using it after that
    // call.
    std::unique_ptr<DataManager> fresh;
    int preparations = 0;
};

TEST_F(SettingDialogTest, the_home_button_opens_the_dialog_and_reports_the_click) {
    Open();
    EXPECT_EQ(Last("thinkinganalytics", "Home_Button_Click")["properties"]["Type"], "Setting");
    // Compared with the version the login event reports, so the case needs no change when the
    // version does.
    EXPECT_EQ(TextOf("Panel/Version"), "Version " + LogEventLogin::AppVersion());
    EXPECT_EQ(TextOf("Panel/Title/Text"), "Settings");
    CloseDialog();
}

TEST_F(SettingDialogTest, music_switches_at_once_and_is_stored_when_the_dialog_closes) {
    Open();
    MButton& music = Switch("Music");
    ASSERT_TRUE(music.interactable());
    TapOn(music.Owner());
    // A switch shows its state in the interactable flag: true is on, false is off. It still takes
    // taps while off, as the cases that flip it back show.
    EXPECT_FALSE(music.interactable());
    EXPECT_FALSE(AudioMgr::I().IsMusicOn());
    // Not stored until the dialog goes.
    EXPECT_TRUE(DB::User->BMusic());
    CloseDialog();
    EXPECT_FALSE(DB::User->BMusic());

    // Shows that the off state comes from the store and reaches both the audio and a newly opened
    // dialog.
    Restart();
    EXPECT_FALSE(DB::User->BMusic());
    EXPECT_FALSE(AudioMgr::I().IsMusicOn());
    Open();
    EXPECT_FALSE(Switch("Music").interactable());
    EXPECT_TRUE(Switch("Sound").interactable());
}

TEST_F(SettingDialogTest, a_switch_flipped_twice_stores_nothing_new) {
    Open();
    for (const char* row : {"Music", "Sound"}) {
        TapOn(Switch(row).Owner());
        TapOn(Switch(row).Owner());
        EXPECT_TRUE(Switch(row).interactable()) << row;
    }
    CloseDialog();
    // The missing key is the proof: writing the old value again would still have left one behind.
    EXPECT_FALSE(prefs.HasKey("User.bMusic"));
    EXPECT_FALSE(prefs.HasKey("User.bSound"));
    EXPECT_TRUE(AudioMgr::I().IsMusicOn());
}

TEST_F(SettingDialogTest, sound_switches_at_once_and_survives_a_restart) {
    Open();
    TapOn(Switch("Sound").Owner());
    // Sound is off before the dialog closes; the restart below then checks that closing stored it.
    EXPECT_FALSE(AudioMgr::I().IsSoundOn());
    CloseDialog();
    Restart();
    EXPECT_FALSE(DB::User->BSound());
    EXPECT_FALSE(AudioMgr::I().IsSoundOn());
    Open();
    EXPECT_FALSE(Switch("Sound").interactable());
}

TEST_F(SettingDialogTest, vibration_is_stored_at_once_and_only_switching_on_plays_an_impact) {
    Open();
    MButton& vibrate = Switch("Vibration");
    ASSERT_TRUE(vibrate.interactable());
    TapOn(vibrate.Owner());
    EXPECT_FALSE(VibrationController::Instance().IsShockOn);
    // Unlike music and sound, this is stored while the dialog is still open.
    EXPECT_FALSE(DB::User->BVibrate());
    EXPECT_TRUE(prefs.HasKey("User.bVibrate"));
    // Switching off stays silent; an impact here would contradict the choice just made.
    EXPECT_TRUE(haptics.Impacts().empty());

    TapOn(vibrate.Owner());
    EXPECT_TRUE(VibrationController::Instance().IsShockOn);
    // Exactly one light impact after off and on, so only the second tap played it.
    EXPECT_EQ(haptics.Impacts(), std::vector<pk::HapticImpact>{pk::HapticImpact::Light});

    // The third tap leaves vibration off, the value that differs from a new player's, so the
    // restart has something to prove.
    TapOn(vibrate.Owner());
    CloseDialog();
    Restart();
    EXPECT_FALSE(DB::User->BVibrate());
    EXPECT_FALSE(VibrationController::Instance().IsShockOn);
    Open();
    EXPECT_FALSE(Switch("Vibration").interactable());
}

TEST_F(SettingDialogTest, the_list_holds_every_language_with_the_current_one_ticked) {
    Open();
    const auto& languages = LanguageManager::Instance().Cfgs();
    ASSERT_EQ(List()._languageItems.size(), languages.size());
    std::size_t i = 0;
    // The rows stand in the order of the table, so one running index pairs each language with its
    // row and with the number in its button.
    for (const auto& [name, row] : languages) {
        pk::SceneObject* item = List()._languageItems[i].Get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Find("Value")->GetComponent<MText>()->GetText(), row.describe);
        EXPECT_EQ(item->GetComponent<MButton>()->Data()->nParam, static_cast<int>(i));
        EXPECT_EQ(Ticked(*item), name == "English") << name;
        ++i;
    }
    // Equal to the full count as long as the shipped table has no more than five languages; the
    // next case shows the limit.
    EXPECT_EQ(List().showNum, static_cast<int>(languages.size()));
    // Closed, the list is one cell high.
    EXPECT_FLOAT_EQ(ListHeight(), List()._cellHeight);
    EXPECT_TRUE(Part("Panel/Language/ExpandBtn").ActiveInHierarchy());
}

TEST_F(SettingDialogTest, the_list_shows_at_most_five_rows_and_hides_its_arrow_for_one_language) {
    struct Case {
        int languages;
        int rowsOpen;
        bool arrow;
    };
    // One language gives one row and no arrow, as there is nothing to choose. Seven give five
    // rows, the limit, and the arrow to open them.
    const Case cases[] = {{1, 1, false}, {7, 5, true}};
    for (const Case& c : cases) {
        // A language list of its own beside the shipped English table.
        const auto assets = folder / ("assets" + std::to_string(c.languages));
        std::filesystem::create_directories(assets / "Json/Other/Languages");
        std::filesystem::copy_file(std::filesystem::path(PLONKIT_ASSETS_DIR) / "Json/Other/Languages/English.json",
                                   assets / "Json/Other/Languages/English.json");
        nlohmann::json list = nlohmann::json::array();
        // The first entry is named English to match the table copied above; the others, Lang1 to
        // Lang6, have no table of their own and are only listed.
        for (int i = 0; i < c.languages; ++i)
            list.push_back({{"index", i}, {"name", i == 0 ? std::string("English") : "Lang" + std::to_string(i)},
                            {"describe", "Language " + std::to_string(i)}});
        std::ofstream(assets / "Json/Other/Languages/LanguageConfig.json") << list.dump();
        // The assets are switched first and the languages dropped second, so that the next use
        // reads the list just written.
        pk::Resources::SetRoot(assets);
        LanguageManager::Clear();

        Open();
        EXPECT_EQ(List()._languageItems.size(), static_cast<std::size_t>(c.languages));
        EXPECT_EQ(List().showNum, c.rowsOpen);
        EXPECT_EQ(Part("Panel/Language/ExpandBtn").ActiveInHierarchy(), c.arrow);
        if (c.arrow) {
            TapPart("Panel/Language/ExpandBtn");
            Run(0.5);
            // Open, the list is five cells high, and the other two of the seven rows are reached
            // by scrolling.
            EXPECT_FLOAT_EQ(ListHeight(), List()._cellHeight * 5);
            EXPECT_TRUE(Part("Panel/Language/Scroll").GetComponent<pk::ScrollRect>()->Vertical());
        }
        // Put back before the dialog closes, so the next round starts from the shipped assets and
        // copies its own folder again.
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        LanguageManager::Clear();
        TapPart("Panel/CloseBtn");
        Run(1);
    }
}

TEST_F(SettingDialogTest, choosing_a_language_relabels_the_whole_ui_and_stores_the_choice) {
    // A label of another screen, made before the change.
    MText& outside = DialogParts::Label(*UIMgr::DownRoot.Get(), "Outside", {0, 0}, {300, 60}, 30, "HomePlay");
    MText& counted = DialogParts::Label(*UIMgr::DownRoot.Get(), "Counted", {0, 100}, {300, 60}, 30, "LevelNumber");
    counted.SetBy("LevelNumber", 7);
    // Its text is set by hand after it got a key, so a change of language must leave it alone.
    MText& overwritten = DialogParts::Label(*UIMgr::DownRoot.Get(), "Overwritten", {0, 200}, {300, 60}, 30, "HomePlay");
    overwritten.SetText("1234");
    Open();

    TapPart("Panel/Language/ExpandBtn");
    Run(0.5);
    EXPECT_TRUE(List().IsOpen());
    // Opening grows the list from one cell to one for each row it may show.
    EXPECT_FLOAT_EQ(ListHeight(), List()._cellHeight * static_cast<float>(List().showNum));
    pk::SceneObject* german = Row("German");
    ASSERT_NE(german, nullptr);
    TapOn(*german);
    Run(0.5);

    EXPECT_EQ(LanguageManager::Instance().Language(), "German");
    EXPECT_EQ(prefs.GetString(LanguageManager::LanguageIdentify, ""), "German");
    EXPECT_FALSE(List().IsOpen());
    // The selected index is the number in the row's button, the same one the list was built with.
    EXPECT_EQ(List()._selectedIndex, german->GetComponent<MButton>()->Data()->nParam);
    EXPECT_TRUE(Ticked(*german));
    EXPECT_FALSE(Ticked(*Row("English")));
    EXPECT_EQ(TextOf("Panel/Title/Text"), "Einstellungen");
    EXPECT_EQ(TextOf("Panel/Music/Text"), "Musik");
    EXPECT_EQ(TextOf("Panel/QuitBtn/Text"), "Beenden");
    EXPECT_EQ(outside.GetText(), LanguageManager::Instance().GetTextOrKey("HomePlay"));
    // Rules out a lookup that gave the English word again, which the line above would not notice.
    EXPECT_NE(outside.GetText(), "Play");
    // The label keeps its argument: the German pattern is filled with the same 7 again.
    EXPECT_EQ(counted.GetText(), LanguageFormat::Format(LanguageManager::Instance().GetTextOrKey("LevelNumber"), {"7"}));
    EXPECT_EQ(overwritten.GetText(), "1234");

    // Reopened, the list starts on the stored choice.
    CloseDialog();
    // Forgets the language held in memory, so the German found next can only come from the
    // preference store.
    LanguageManager::Clear();
    EXPECT_EQ(LanguageManager::Instance().Language(), "German");
    Open();
    EXPECT_TRUE(Ticked(*Row("German")));
}

TEST_F(SettingDialogTest, choosing_the_current_language_changes_nothing) {
    Open();
    int notified = 0;
    // The handler refers to a local and is removed by its id before the case ends.
    const auto id = LanguageManager::Instance().AddEventHandler([&notified] { ++notified; });
    TapPart("Panel/Language/ExpandBtn");
    Run(0.5);
    TapOn(*Row("English"));
    Run(0.5);
    EXPECT_EQ(notified, 0);
    // No key was written, and the list stays open, so tapping the current language counts as no
    // choice at all.
    EXPECT_FALSE(prefs.HasKey(LanguageManager::LanguageIdentify));
    EXPECT_TRUE(List().IsOpen());
    LanguageManager::Instance().RemoveEventHandler(id);
}

TEST_F(SettingDialogTest, quitting_asks_first_and_flushes_before_it_quits) {
    Open();
    TapPart("Panel/QuitBtn");
    Run(1);
    TipDialog* tip = Question();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->contentTex->GetText(), LanguageManager::Instance().GetTextOrKey("Language38"));
    EXPECT_EQ(tip->titleTex->GetText(), LanguageManager::Instance().GetTextOrKey("Language20"));
    EXPECT_EQ(tip->yesTex->GetText(), LanguageManager::Instance().GetTextOrKey("Gamesetting5"));
    EXPECT_EQ(tip->noTex->GetText(), LanguageManager::Instance().GetTextOrKey("Gamesetting4"));
    // The first round answers no: the engine goes on and the settings are still there for the
    // second.
    Answer(false);
    EXPECT_FALSE(engine.QuitRequested());
    ASSERT_NE(Dialog(), nullptr);

    // Taken after the refused round, so only a flush caused by the confirmed one can raise it.
    const int flushes = prefs.FlushCount();
    TapPart("Panel/QuitBtn");
    Run(1);
    Answer(true);
    EXPECT_GT(prefs.FlushCount(), flushes);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(SettingDialogTest, clearing_the_account_asks_then_leaves_nothing_of_the_old_player) {
    DB::Bag->Modify(PropID::Money, 500, "Test");
    DB::User->MaxLv(30);
    // A key of the test's own. If it goes, the whole store was emptied and not just the known
    // player records.
    prefs.SetString("Probe", "old account");
    // The starting gold is taken from a newly initialised bag, so the case follows the tables and
    // not a fixed number.
    const std::int32_t defaultGold = [] {
        UserData::Bag fresh;
        fresh.InitData();
        return fresh.GetProp(PropID::Money);
    }();
    Open();
    TapPart("Panel/CloseAccountBtn");
    Run(1);
    EXPECT_EQ(Question()->contentTex->GetText(), LanguageManager::Instance().GetTextOrKey("Language32"));
    Answer(false);
    EXPECT_EQ(DB::User->MaxLv(), 30);
    EXPECT_TRUE(prefs.HasKey("Probe"));

    // Three handlers write into one list, which shows the sequence: the data is reset first, then
    // the home panel is asked for, and the gold counter is told last.
    std::vector<std::string> order;
    const auto reset = EventMgr::OnC<DataManager>("InitLocalDataAll", [&] { order.push_back("reset"); });
    const auto home = EventMgr::OnC<MainSceneBottomView>(MainSceneBottomView::GotoPanelKey, [&](PanelButtonType type) {
        order.push_back(type == PanelButtonType::Home ? "home" : "other");
    });
    std::vector<std::int32_t> gold;
    const auto counter = EventMgr::On(UserData::Bag::Key_Update(PropID::Money), [&](std::int32_t before, std::int32_t now) {
        gold = {before, now};
        order.push_back("gold");
    });
    const int flushes = prefs.FlushCount();
    TapPart("Panel/CloseAccountBtn");
    Run(1);
    Answer(true);

    EXPECT_FALSE(prefs.HasKey("Probe"));
    EXPECT_FALSE(prefs.HasKey("User.bVibrate"));
    EXPECT_GT(prefs.FlushCount(), flushes);
    // Compared with a newly made user, not with a written level.
    EXPECT_EQ(DB::User->MaxLv(), UserData::User().MaxLv());
    EXPECT_EQ(DB::Bag->GetProp(PropID::Money), defaultGold);
    EXPECT_EQ(preparations, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"reset", "home", "gold"}));
    // Before and after are both the starting gold: the update comes once the reset has happened,
    // so the old 500 is never announced.
    EXPECT_EQ(gold, (std::vector<std::int32_t>{defaultGold, defaultGold}));
    EXPECT_NE(Dialog(), nullptr);
    // The handlers refer to locals of this case and must be gone before it returns.
    EventMgr::OffC<DataManager>("InitLocalDataAll", reset);
    EventMgr::OffC<MainSceneBottomView>(MainSceneBottomView::GotoPanelKey, home);
    EventMgr::Off(UserData::Bag::Key_Update(PropID::Money), counter);
}

TEST_F(SettingDialogTest, the_links_open_the_pages_of_the_site_in_the_settings_with_or_without_its_last_slash) {
    struct Case {
        const char* name;
        const char* site;  // the setting's SiteUrl; none: the shipped setting
        const char* terms;
        const char* privacy;
    };
    const Case cases[] = {
        {"the shipped setting", nullptr, "https://plonkit.example.com/eula.html", "https://plonkit.example.com/pp.html"},
        {"ending with a slash", "https://games.example.org/", "https://games.example.org/eula.html",
         "https://games.example.org/pp.html"},
        {"without the slash", "https://games.example.org", "https://games.example.org/eula.html",
         "https://games.example.org/pp.html"},
        {"a folder without the slash", "https://example.org/plonkit", "https://example.org/plonkit/eula.html",
         "https://example.org/plonkit/pp.html"},
    };
    // The dialog stays open through all four cases, so the links have to follow a setting that
    // changes under it.
    Open();
    int n = 0;
    for (const Case& c : cases) {
        // Without a site of its own a case uses the shipped assets; the others get the folders
        // site1 to site3.
        if (c.site) {
            // A setting file of its own in an asset folder of its own.
            const auto assets = folder / ("site" + std::to_string(++n));
            std::filesystem::create_directories(assets / "Settings");
            std::ofstream(assets / "Settings/WebSiteSetting.json") << nlohmann::json{{"SiteUrl", c.site}}.dump();
            pk::Resources::SetRoot(assets);
        }
        // The browser keeps every page it was asked for, so each round looks only at what came
        // after this count: the third starts at 4.
        const std::size_t before = browser.Opened().size();
        TapPart("Panel/TermsBtn");
        TapPart("Panel/PrivacyBtn");
        // Put back before the check, so the next round starts from the shipped assets again.
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        const std::vector<std::string> opened(browser.Opened().begin() + static_cast<std::ptrdiff_t>(before),
                                              browser.Opened().end());
        // Terms first and privacy second, in the order of the taps, with one slash before the
        // page's name whether or not the setting ends in one.
        EXPECT_EQ(opened, (std::vector<std::string>{c.terms, c.privacy})) << c.name;
    }
}

} // namespace
