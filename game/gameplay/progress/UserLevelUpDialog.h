#pragma once

#include "game/core/config/cfgUserLevel.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pk {
class TemplateRegistry;
}

// Opens on a player level-up: grants the row's rewards at once and offers a
// rewarded video for OtherGoldNumber more gold. The board's check stays held
// until the dialog is answered; the answers reach the player level manager
// even when the dialog is gone by then.
class UserLevelUpDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "UserLevel/UserLevelUpDialog";
    static constexpr std::string_view Place = "UserLevelUp";

    // On the top layer, listed, Init(config), opening; none when the
    // template is missing (the check is then released at once).
    static UserLevelUpDialog* Create(const cfgUserLevel& config);

    // Grants the rewards and fills the labels. A reward text that cannot be
    // read grants nothing (logged).
    void Init(const cfgUserLevel& config);
    // Close and normal buttons: close, then the level-up interstitial.
    void ClickClose(MButton& button);
    // Video button: OtherGoldNumber more gold on "succ"; otherwise the dialog stays.
    void ClickAdClose(MButton& button);

    std::int32_t Gold() const { return _gold; }

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<MButton> _closeButton;
    pk::Ref<MButton> _normalButton;
    pk::Ref<MButton> _adButton;
    pk::Ref<MText> _textNormal;
    pk::Ref<MText> _textAd;
    pk::Ref<MText> _textDesc;
    pk::Ref<MText> _goldText;
    std::string ItemGetPlace;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    cfgUserLevel _cfgUserLevel;
    std::int32_t _gold = 0;
    bool _answered = false;  // a button was taken; the others no longer count
    bool _waitingVideo = false;
};
