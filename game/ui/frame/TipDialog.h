#pragma once

#include "game/core/util/ActionExtend.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace pk {
class TemplateRegistry;
}

// The question dialog: a message with one yes button or a yes/no pair. The
// answer reaches the stored callback after the close animation, before the
// dialog is disposed; a second tap while it closes gives no second answer.
// Built fluently: Create(noClose), Show(content key), then the optional
// texts and AddCallback (the texts may follow Show: they are set while the
// opening animation runs).
class TipDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "TipDialog";
    // The texts a dialog shows until its caller sets its own.
    static constexpr std::string_view DefaultTitleKey = "Language20";
    static constexpr std::string_view DefaultYesKey = "Gamesetting5";
    static constexpr std::string_view DefaultNoKey = "Gamesetting4";

    using Answer = Callback<void(bool)>;
    using Params = std::vector<std::string>;

    // On the super layer, listed; with noClose only the single yes button.
    // None when the template is missing.
    static TipDialog* Create(bool noClose = true);

    TipDialog& Show(std::string_view key, const Params& params = {});
    TipDialog& TitleWord(std::string_view key, const Params& params = {});
    TipDialog& YesButtonWord(std::string_view key, const Params& params = {});
    TipDialog& NoButtonWord(std::string_view key, const Params& params = {});
    TipDialog& AddCallback(Answer callback);

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<pk::SceneObject> twoButtonsObj;
    pk::Ref<MButton> yesBtn;
    pk::Ref<MButton> noBtn;
    pk::Ref<MButton> oneYesBtn;
    pk::Ref<MText> yesTex;
    pk::Ref<MText> noTex;
    pk::Ref<MText> oneYesTex;
    pk::Ref<MText> contentTex;
    pk::Ref<MText> titleTex;

protected:
    void Awake() override;

private:
    void OnYes(MButton& button);
    void OnNo(MButton& button);
    void CloseWith(bool yes);

    Answer _onCallback;
};
