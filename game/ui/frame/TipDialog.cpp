/*
 * Carries a question from its template to the caller's answer. RegisterTemplate builds a panel
 * holding both button sets and fills in the dialog's references; Create makes a copy and switches
 * one set on, and Awake binds the taps. A tap goes through CloseWith, which passes the answer on
 * from the callback it gives OnClose. The chained setters only change texts or the stored
 * callback; Show also starts the opening.
 */
#include "game/ui/frame/TipDialog.h"

#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"

namespace {

void SetText(const pk::Ref<MText>& label, std::string_view key, const TipDialog::Params& params) {
    if (MText* text = label.Get()) text->SetBy(key, params);
}

} // namespace

TipDialog* TipDialog::Create(bool noClose) {
    TipDialog* dialog = UIMgr::AddSuperNode<TipDialog>(TemplatePath);
    if (!dialog) return nullptr;
    // The template builds both sets at the same height on the panel, so each call must switch one
    // on and the other off.
    if (pk::SceneObject* one = dialog->oneYesBtn ? &dialog->oneYesBtn->Owner() : nullptr) one->SetActive(noClose);
    if (pk::SceneObject* two = dialog->twoButtonsObj.Get()) two->SetActive(!noClose);
    return dialog;
}

void TipDialog::Awake() {
    DialogBase::Awake();
    for (const auto* button : {&yesBtn, &oneYesBtn})
        if (MButton* b = button->Get()) b->AddClick(MButton::VoidDelegate(this, &TipDialog::OnYes));
    if (MButton* b = noBtn.Get()) b->AddClick(MButton::VoidDelegate(this, &TipDialog::OnNo));
}

void TipDialog::OnYes(MButton&) { CloseWith(true); }

void TipDialog::OnNo(MButton&) { CloseWith(false); }

void TipDialog::CloseWith(bool yes) {
    // The answer waits for the close callback, so the dialog is held by reference and looked up
    // again; if it is gone by then, no answer is given. The stored callback is also read only at
    // that point.
    const pk::Ref<TipDialog> self(this);
    OnClose([self, yes] {
        if (TipDialog* dialog = self.Get()) ActionExtend::InvokeSafe(dialog->_onCallback, yes);
    });
}

TipDialog& TipDialog::Show(std::string_view key, const Params& params) {
    SetText(contentTex, key, params);
    OnOpen();
    return *this;
}

TipDialog& TipDialog::TitleWord(std::string_view key, const Params& params) {
    SetText(titleTex, key, params);
    return *this;
}

TipDialog& TipDialog::YesButtonWord(std::string_view key, const Params& params) {
    // Both yes labels are set, so the caller need not know which set Create switched on.
    SetText(yesTex, key, params);
    SetText(oneYesTex, key, params);
    return *this;
}

TipDialog& TipDialog::NoButtonWord(std::string_view key, const Params& params) {
    SetText(noTex, key, params);
    return *this;
}

TipDialog& TipDialog::AddCallback(Answer callback) {
    // Replaces the stored callback: after two calls only the second one gets the answer.
    _onCallback = std::move(callback);
    return *this;
}

namespace {

// The panel, and the buttons along its bottom edge.
constexpr pk::Vector2 PanelSize{600, 470};
constexpr pk::Vector2 ButtonSize{240, 96};
// Measured from the panel's centre: buttons 96 high span -188 to -92, leaving 47 units above the
// bottom edge at -235.
constexpr float ButtonsY = -140;

struct Button {
    MButton* button;
    MText* label;
};

Button MakeButton(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, const char* style,
                  std::string_view key) {
    MButton& button = DialogParts::Button(parent, name, at, size, style, key);
    // "Text" is the name DialogParts::Button gives its caption; the two must stay the same.
    return {&button, button.Owner().Find("Text")->GetComponent<MText>()};
}

} // namespace

void TipDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        DialogParts::FullScreen(top);
        pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, PanelSize);
        // Every text has a default from the language tables, so a caller that
        // sets only the content still shows a titled, labelled dialog.
        MText& title = DialogParts::TitleBand(panel, PanelSize, DefaultTitleKey);
        MText& content = DialogParts::Label(panel, "Content", {0, 20}, {520, 180}, 30);
        content.SetColor(DialogParts::Ink);
        const Button oneYes =
            MakeButton(panel, "OneYes", {0, ButtonsY}, {280, ButtonSize.y}, DialogParts::Confirm, DefaultYesKey);
        // The pair shares a parent so that Create can toggle it as one. Centred at -135 and 135,
        // the 240-wide buttons leave a gap of 30.
        pk::SceneObject& two = DialogParts::Element(panel, "TwoButtons", {0, ButtonsY}, {520, ButtonSize.y});
        const Button yes = MakeButton(two, "Yes", {-135, 0}, ButtonSize, DialogParts::Confirm, DefaultYesKey);
        const Button no = MakeButton(two, "No", {135, 0}, ButtonSize, DialogParts::Cancel, DefaultNoKey);

        // The dialog belongs on the top object, because UIMgr::AddNode looks for the component
        // there.
        auto& dialog = top.AddComponent<TipDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        dialog.titleTex = pk::Ref<MText>(title);
        dialog.contentTex = pk::Ref<MText>(content);
        dialog.oneYesBtn = pk::Ref<MButton>(oneYes.button);
        dialog.oneYesTex = pk::Ref<MText>(oneYes.label);
        dialog.twoButtonsObj = pk::Ref<pk::SceneObject>(two);
        dialog.yesBtn = pk::Ref<MButton>(yes.button);
        dialog.yesTex = pk::Ref<MText>(yes.label);
        dialog.noBtn = pk::Ref<MButton>(no.button);
        dialog.noTex = pk::Ref<MText>(no.label);
    });
}
