// The dialogs a player reads, opened in every shipped language over a level
// in two skins and drawn through the SDL software renderer with the
// program's fonts (PNG files in the build's "screens" folder, to be looked
// at), and the simulated phone's video screen over them: every text shown
// keeps its laid-out lines inside its box, and none is left in English where
// its language has a text of its own.
#include "tests/game/gameplay/scene/EndOfLevelFixture.h"

#include "game/gameplay/control/VictoryControl.h"
#include "game/gameplay/dialogs/victory/VictoryDialog.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/chests/ChestTemplates.h"
#include "game/meta/settings/SettingTemplates.h"
#include "game/meta/settings/SettingView.h"
#include "game/meta/skins/MetaTemplates.h"
#include "game/meta/skins/SkinColoring.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/store/StoreDialog.h"
#include "game/meta/store/StoreTemplates.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/frame/DialogShow.h"
#include "game/ui/frame/TipDialog.h"
#include "game/ui/frame/WaitingDialog.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/device/SimulatedAdScreen.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Text.h"
#include "tests/SdlScreen.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Scenes::GameScene::Pause::PauseDialog;
using Scenes::GameScene::Victory::VictoryDialog;

class TextBoxScreensTest;

struct Screen {
    const char* name;
    // Opens the screen over a level and lets it settle.
    std::function<void(TextBoxScreensTest&)> open;
};

const char* const kLanguages[] = {"English", "German", "Spanish", "French"};
// The classic skin and the candy one.
const int kSkins[] = {1, 2};

nlohmann::json Table(const std::string& language) {
    std::ifstream in(std::string(PLONKIT_ASSETS_DIR) + "/Json/Other/Languages/" + language + ".json");
    return nlohmann::json::parse(in);
}

class TextBoxScreensTest : public EndOfLevelFixture,
                           public ::testing::WithParamInterface<std::tuple<std::size_t, const char*, int>> {
public:
    using EndOfLevelFixture::engine;
    using EndOfLevelFixture::java;
    using EndOfLevelFixture::StartAds;

    TextBoxScreensTest() {
        MetaTemplates::Register(engine.Templates());
        ChestTemplates::Register(engine.Templates());
        SettingTemplates::Register(engine.Templates());
        StoreTemplates::Register(engine.Templates());
        VictoryDialog::RegisterTemplate(engine.Templates());
        SkinManager::I().InitData();
        SkinColoring::InstallSeam();
        ChestRoomManager::I().InitData();
        VictoryDialog::InstallSeam();
        DB::Bag->UserLevel(5);  // no level-up box over the victory
        LanguageManager::Clear();
        screen = std::make_unique<SdlScreen>(engine, "screens");
    }
    ~TextBoxScreensTest() override {
        screen.reset();
        LanguageManager::Clear();
        GameScene_Main::IVictoryDialog::Install(nullptr);
        ISkinColoring::Install(nullptr);
        ChestRoomManager::Dispose();
        SkinManager::Dispose();
    }

    // Frames at 15 a second: enough for the dialogs' animations to end.
    void Settle(double seconds = 1.5) { Run(seconds, 1.0 / 15); }

    void EnterLevel(int level) {
        Enter(level);
        Settle(0.5);
    }
    void OpenSettings() {
        EnterLevel(3);
        settings = UIMgr::AddTopNode<DialogShow>(SettingView::TemplatePath);
        ASSERT_NE(settings, nullptr);
        Settle();
    }
    void TapSettingsButton(pk::Ref<MButton> SettingView::*button) {
        OpenSettings();
        ASSERT_NE(settings, nullptr);
        auto* view = settings->Owner().GetComponent<SettingView>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE((view->*button).Get(), nullptr);
        TapObject((view->*button)->Owner());
        Settle();
    }
    void WinLevel1() {
        EnterLevel(1);
        for (int x = 2; x >= 0; --x) {
            TapCell({x, 0});
            Run(0.3);
        }
        ASSERT_EQ(GM().Status(), GameStatus::Victory);
        Settle(3);
        ASSERT_NE(Open<VictoryDialog>(), nullptr);
    }
    void Pause() {
        EnterLevel(3);
        TapObject(Bar().pauseButton->Owner());
        Settle();
        ASSERT_NE(Open<PauseDialog>(), nullptr);
    }
    void Lose() {
        EnterLevel(3);
        LoseOutOfSteps();
        Settle(2);
        ASSERT_NE(Open<FailureDialog>(), nullptr);
    }

    // Every text on the screen, with why it fails: lines outside the box, or
    // a text left in English.
    std::vector<std::string> Faults(const std::string& language) const {
        const nlohmann::json english = Table("English");
        const nlohmann::json own = Table(language);
        std::map<std::string, std::vector<std::string>> keysOfEnglish;
        for (const auto& [key, text] : english.items()) keysOfEnglish[text.get<std::string>()].push_back(key);

        std::vector<std::string> faults;
        for (pk::Text* text : roots.canvas->GetComponentsInChildren<pk::Text>()) {
            if (!text->Enabled() || text->GetText().empty() || text->GetColor().a <= 0) continue;
            const pk::Vector2 box = pk::RectTransform::Of(text->Owner()).Size();
            const pk::TextLayout& layout = text->Layout();
            const std::string where = "\"" + text->GetText() + "\" in " + Path(text->Owner());
            if (!layout.FitsIn(box.x, box.y)) {
                std::ostringstream out;
                out << where << ": " << layout.lines.size() << " line(s), " << layout.width << "x" << layout.height
                    << " at size " << text->ShownFontSize() << " in a box of " << box.x << "x" << box.y;
                faults.push_back(out.str());
            }
            if (BreaksAWord(text->GetText(), layout)) faults.push_back(where + ": a line ends inside a word");
            if (language == "English") continue;
            const auto english_ = keysOfEnglish.find(text->GetText());
            if (english_ == keysOfEnglish.end()) continue;
            bool ownToo = false;  // the same words in both languages ("Shop", "500 Gold")
            for (const std::string& key : english_->second) ownToo = ownToo || (own.contains(key) && own[key] == text->GetText());
            if (!ownToo) faults.push_back(where + ": left in English (key \"" + english_->second.front() + "\")");
        }
        return faults;
    }
    // Two lines that meet inside a word of the text: the end of one and the
    // start of the next are written together in it.
    static bool BreaksAWord(const std::string& text, const pk::TextLayout& layout) {
        const auto lineText = [](const pk::TextLine& line) {
            std::string t;
            for (const pk::TextPiece& piece : line.pieces) t += piece.text;
            return t;
        };
        for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
            const std::string a = lineText(layout.lines[i]), b = lineText(layout.lines[i + 1]);
            if (a.empty() || b.empty() || a.back() == ' ' || b.front() == ' ') continue;
            const std::string tail = a.substr(a.find_last_of(' ') == std::string::npos ? 0 : a.find_last_of(' ') + 1);
            const std::string head = b.substr(0, b.find(' '));
            if (text.find(tail + head) != std::string::npos) return true;
        }
        return false;
    }
    static std::string Path(const pk::SceneObject& o) {
        std::string path = o.Name();
        for (const pk::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
        return path;
    }

    std::unique_ptr<SdlScreen> screen;
    DialogShow* settings = nullptr;
};

const Screen kScreens[] = {
    {"settings", [](TextBoxScreensTest& t) { t.OpenSettings(); }},
    {"clear_data_question", [](TextBoxScreensTest& t) { t.TapSettingsButton(&SettingView::btnCloseAccount); }},
    {"quit_question", [](TextBoxScreensTest& t) { t.TapSettingsButton(&SettingView::quitBtn); }},
    {"store",
     [](TextBoxScreensTest& t) {
         t.EnterLevel(3);
         ASSERT_NE(StoreDialog::Create(), nullptr);
         t.Settle();
     }},
    {"victory", [](TextBoxScreensTest& t) { t.WinLevel1(); }},
    {"failure", [](TextBoxScreensTest& t) { t.Lose(); }},
    {"pause", [](TextBoxScreensTest& t) { t.Pause(); }},
    {"notice",
     [](TextBoxScreensTest& t) {
         t.EnterLevel(3);
         TipDialog* tip = TipDialog::Create(true);
         ASSERT_NE(tip, nullptr);
         tip->Show("Tip1");
         t.Settle();
     }},
    {"no_video",
     [](TextBoxScreensTest& t) {
         t.EnterLevel(3);
         // No mediation in this run: no video is ready.
         AdManager::I().ShowRewardedVideo(nullptr, AdRewardPlace::AdRevive);
         t.Settle();
     }},
    {"busy",
     [](TextBoxScreensTest& t) {
         t.EnterLevel(3);
         WaitingDialog* busy = WaitingDialog::Open(-1, 0);
         ASSERT_NE(busy, nullptr);
         t.Settle(0.5);
         busy->Progress(0.45f);
         t.Settle(0.5);
     }},
    {"video_playing",
     [](TextBoxScreensTest& t) {
         t.EnterLevel(3);
         t.StartAds();
         // The phone's own screen, as the program puts it over the game.
         pk::SimulatedAdScreen& phone = pk::SimulatedAdScreen::Attach(t.engine, *t.java);
         t.Settle(0.5);
         AdManager::I().ShowRewardedVideo(nullptr, AdRewardPlace::AdRevive);
         t.Settle(0.8);
         ASSERT_TRUE(phone.Covering());
     }},
};

TEST_P(TextBoxScreensTest, every_text_stays_in_its_box_in_its_own_language) {
    ASSERT_NE(screen->sdl, nullptr);
    const auto& [index, language, skin] = GetParam();
    DB::Skin->CurrentSkinID(skin);
    LanguageManager::Instance().Language(language);
    ASSERT_EQ(LanguageManager::Instance().Language(), language);
    kScreens[index].open(*this);
    if (HasFatalFailure()) return;
    screen->Shoot(std::string("text_") + kScreens[index].name + "_" + language + "_skin" + std::to_string(skin));
    for (const std::string& fault : Faults(language)) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextBoxScreensTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kScreens)),
                                            ::testing::ValuesIn(kLanguages), ::testing::ValuesIn(kSkins)),
                         [](const auto& info) {
                             return std::string(kScreens[std::get<0>(info.param)].name) + "_" + std::get<1>(info.param) +
                                    "_skin" + std::to_string(std::get<2>(info.param));
                         });

} // namespace
