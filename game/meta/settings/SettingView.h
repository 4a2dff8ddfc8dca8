#pragma once

#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogShow.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string_view>

// The settings dialog: close, quit and clear-account behind their questions,
// the app version, and the terms of use and privacy policy in the browser.
// Sits on the same object as the dialog's DialogShow.
class SettingView : public pk::Component {
public:
    static constexpr std::string_view TemplatePath = "SettingDialog";
    static constexpr std::string_view VersionKey = "VersionNumber";

    // Set by the template; contactUsBtn, btnCloseAccount and versionTex may be missing.
    pk::Ref<MButton> quitBtn;
    pk::Ref<MButton> closeBtn;
    pk::Ref<MButton> contactUsBtn;
    pk::Ref<MButton> btnCloseAccount;
    pk::Ref<MText> versionTex;
    pk::Ref<MButton> termsOfUseBtn;
    pk::Ref<MButton> privacyPolicyBtn;
    pk::Ref<DialogShow> _dialog;

    void ClickUrlTermsOfUse(MButton& button);
    void ClickUrlPrivacyPolicy(MButton& button);

    // Empties the player's data on memory and disk and starts it over.
    static void ClearAccount();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowVersion();
    void OnClose(MButton& button);
    void OnQuit(MButton& button);
    void OnCloseAccount(MButton& button);
    void OnContactUs(MButton&) {}
    static void OpenPage(std::string_view page);

    LanguageManager::HandlerId _languageHandler = 0;
};
