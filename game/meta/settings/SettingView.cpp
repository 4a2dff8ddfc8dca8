/*
 * Wires the settings dialog's buttons to their actions and keeps its version text up to date.
 * Awake finds the DialogShow on the same object, and Start then hooks up whichever controls the
 * template supplied. Quitting and clearing the account wait for a yes in a TipDialog, while
 * closing and the web pages act at once. Clearing rebuilds the data models first and only then
 * tells the rest of the game through events.
 */
#include "game/meta/settings/SettingView.h"

#include "game/core/data/DataManager.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"
#include "game/meta/home/MainSceneBottomView.h"
#include "game/meta/home/PanelButtonType.h"
#include "game/meta/settings/AccountReset.h"
#include "game/meta/settings/WebSiteSetting.h"
#include "game/player/DB.h"
#include "game/services/analytics/LogEventLogin.h"
#include "game/services/native/NativePlatform.h"
#include "game/ui/frame/TipDialog.h"
#include "platform/device/Browser.h"
#include "platform/engine/Log.h"

namespace {
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;
using Tolvane::DataCenter::DataManager;
} // namespace

void SettingView::Awake() { _dialog = pk::Ref<DialogShow>(GetComponent<DialogShow>()); }

void SettingView::Start() {
    if (versionTex) {
        // Set once now and again on each language change. The handler points at this object, which
        // is why OnDestroy has to remove it.
        ShowVersion();
        _languageHandler = LanguageManager::Instance().AddEventHandler(LanguageManager::EventFunc(this, &SettingView::ShowVersion));
    }
    if (MButton* b = closeBtn.Get()) b->AddClick(MButton::VoidDelegate(this, &SettingView::OnClose));
    if (MButton* b = quitBtn.Get()) b->AddClick(MButton::VoidDelegate(this, &SettingView::OnQuit));
    if (MButton* b = btnCloseAccount.Get()) b->AddClick(MButton::VoidDelegate(this, &SettingView::OnCloseAccount));
    if (MButton* b = contactUsBtn.Get()) b->AddClick(MButton::VoidDelegate(this, &SettingView::OnContactUs));
    if (MButton* b = termsOfUseBtn.Get()) b->AddClick(MButton::VoidDelegate(this, &SettingView::ClickUrlTermsOfUse));
    if (MButton* b = privacyPolicyBtn.Get()) b->AddClick(MButton::VoidDelegate(this, &SettingView::ClickUrlPrivacyPolicy));
}

void SettingView::OnDestroy() {
    // An id of 0 means nothing was registered, as when the template has no versionTex.
    if (_languageHandler != 0) LanguageManager::Instance().RemoveEventHandler(_languageHandler);
    _languageHandler = 0;
}

void SettingView::ShowVersion() {
    if (MText* text = versionTex.Get()) text->SetBy(VersionKey, LogEventLogin::AppVersion());
}

void SettingView::OnClose(MButton& button) {
    if (DialogShow* dialog = _dialog.Get()) dialog->OnTouchCloseBtn(button);
}

void SettingView::OnQuit(MButton&) {
    TipDialog* tip = TipDialog::Create(false);
    if (!tip) return;
    tip->Show("Language38").TitleWord("Language20").YesButtonWord("Gamesetting5").NoButtonWord("Gamesetting4").AddCallback(
        [](bool yes) {
            if (!yes) return;
            // The save has to come first, since Quit may end the process.
            Store::Save();
            NativePlatform::Helper::Quit();
        });
}

void SettingView::OnCloseAccount(MButton&) {
    TipDialog* tip = TipDialog::Create(false);
    if (!tip) return;
    tip->Show("Language32").AddCallback([](bool yes) {
        if (yes) ClearAccount();
    });
}

void SettingView::ClearAccount() {
    Store::DeleteAll();
    // On disk at once: a crash right after must not bring the old account back.
    Store::Save();
    // The models must hold their defaults before the event below goes out, because its listeners
    // read them: SkinManager::InitData, for one, grants the default skin again from the emptied
    // data.
    AccountReset::Models().InitLocalDataAll();
    AccountReset::RunPreparation();
    EventMgr::EmitC<DataManager>("InitLocalDataAll");
    EventMgr::EmitC<MainSceneBottomView>(MainSceneBottomView::GotoPanelKey, PanelButtonType::Home);
    if (DB::Bag) DB::Bag->ModifyShow(PropID::Money);
}

void SettingView::ClickUrlTermsOfUse(MButton&) { OpenPage(WebSiteSetting::TermsOfUsePage); }

void SettingView::ClickUrlPrivacyPolicy(MButton&) { OpenPage(WebSiteSetting::PrivacyPolicyPage); }

void SettingView::OpenPage(std::string_view page) {
    // The setting is read on each press. Without a usable SiteUrl the press opens nothing.
    const std::optional<WebSiteSetting> site = WebSiteSetting::Load();
    if (!site) return;
    pk::Browser::Current().OpenURL(site->Page(page));
}
