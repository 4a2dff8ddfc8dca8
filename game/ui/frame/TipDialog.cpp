/*
 * Builds and runs a question dialog. RegisterTemplate assembles the node tree and stores its parts
 * in the component's references; Create obtains a node through UIMgr and picks the button layout;
 * the chained setters fill in texts, and Show also starts the opening. A tap leads to CloseWith,
 * which carries the answer into the closing step and there hands it to the stored callback.
 */
#include "game/ui/frame/TipDialog.h"

#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

void SetText(const pk::Ref<MText>& label, std::string_view key, const TipDialog::Params& params) {
    // A label that is unset or already gone is skipped, so a template may leave one out.
    if (MText* text = label.Get()) text->SetBy(key, params);
}

} // namespace

TipDialog* TipDialog::Create(bool noClose) {
    TipDialog* dialog = UIMgr::AddSuperNode<TipDialog>(TemplatePath);
    if (!dialog) return nullptr;
    // The two layouts exclude each other: noClose = true shows the single button and hides the
    // pair, false does the reverse.
    if (pk::SceneObject* one = dialog->oneYesBtn ? &dialog->oneYesBtn->Owner() : nullptr) one->SetActive(noClose);
    if (pk::SceneObject* two = dialog->twoButtonsObj.Get()) two->SetActive(!noClose);
    return dialog;
}

void TipDialog::Awake() {
    DialogBase::Awake();
    // Both yes buttons share a handler, so the answer is the same whichever layout is shown.
    for (const auto* button : {&yesBtn, &oneYesBtn})
        if (MButton* b = button->Get()) b->AddClick(MButton::VoidDelegate(this, &TipDialog::OnYes));
    if (MButton* b = noBtn.Get()) b->AddClick(MButton::VoidDelegate(this, &TipDialog::OnNo));
}

void TipDialog::OnYes(MButton&) { CloseWith(true); }

void TipDialog::OnNo(MButton&) { CloseWith(false); }

void TipDialog::CloseWith(bool yes) {
    // The lambda holds a weak reference: if the component is gone when closing ends, the answer is
    // dropped instead of reaching a dead object.
    const pk::Ref<TipDialog> self(this);
    OnClose([self, yes] {
        // The callback is read at this point and not at the tap, so one set while the dialog is
        // closing still counts.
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
    // Both captions are set because this method does not check which layout is visible.
    SetText(yesTex, key, params);
    SetText(oneYesTex, key, params);
    return *this;
}

TipDialog& TipDialog::NoButtonWord(std::string_view key, const Params& params) {
    SetText(noTex, key, params);
    return *this;
}

TipDialog& TipDialog::AddCallback(Answer callback) {
    // One callback is held; a second call replaces the first.
    _onCallback = std::move(callback);
    return *this;
}

namespace {

pk::SceneObject& Element(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size) {
    pk::SceneObject& o = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(o);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return o;
}

MText& Label(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float fontSize) {
    auto& text = Element(parent, name, at, size).AddComponent<MText>(std::string(), fontSize, pk::Color::Black());
    text.SetAlignment(pk::TextAnchor::MiddleCenter);
    // The caption lies over its button and must let taps through to it.
    text.SetRaycastTarget(false);
    return text;
}

struct Button {
    MButton* button;
    MText* label;
};

Button MakeButton(pk::SceneObject& parent, const char* name, pk::Vector2 at) {
    pk::SceneObject& o = Element(parent, name, at, {200, 80});
    o.AddComponent<pk::Image>(std::string(), pk::Color{0.3f, 0.7f, 0.3f, 1});
    MText& label = Label(o, "Text", {0, 0}, {200, 80}, 30);
    return {&o.AddComponent<MButton>(), &label};
}

} // namespace

void TipDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        auto& rect = pk::RectTransform::Of(top);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});

        pk::SceneObject& panel = Element(top, "Panel", {0, 0}, {560, 400});
        panel.AddComponent<pk::Image>(std::string(), pk::Color::White());
        MText& title = Label(panel, "Title", {0, 150}, {520, 60}, 36);
        MText& content = Label(panel, "Content", {0, 30}, {520, 160}, 28);
        // The single button and the pair occupy the same spot, as Create leaves just one of them
        // active.
        const Button oneYes = MakeButton(panel, "OneYes", {0, -130});
        pk::SceneObject& two = Element(panel, "TwoButtons", {0, -130}, {520, 80});
        // With centred pivots the buttons span -230 to -30 and 30 to 230, leaving a gap of 60 and
        // staying inside the row's 520.
        const Button yes = MakeButton(two, "Yes", {-130, 0});
        const Button no = MakeButton(two, "No", {130, 0});

        auto& dialog = top.AddComponent<TipDialog>();
        // Awake reads the button references, so they must be filled before it runs; a button
        // missing by then gets no click handler.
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
