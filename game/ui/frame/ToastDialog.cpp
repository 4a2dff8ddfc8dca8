/*
 * Makes short messages on the super layer through one shared loader and remembers the
 * single-instance kind in a static reference. Create returns its toast unopened; CreateOnly asks
 * Only first, then loads, remembers and opens. Both template paths share one builder, so the two
 * kinds start out with the same node tree.
 */
#include "game/ui/frame/ToastDialog.h"

#include "game/ui/frame/DialogToastAnimation.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

// Gives null when no usable template exists. A toast without a message label is still returned,
// just without its text.
ToastDialog* ToastDialog::Load(std::string_view path, std::string_view msg) {
    ToastDialog* toast = UIMgr::AddSuperNode<ToastDialog>(path);
    if (toast)
        if (MText* text = toast->ttMsg.Get()) text->SetBy(msg);
    return toast;
}

ToastDialog* ToastDialog::Create(std::string_view msg) { return Load(TemplatePath, msg); }

ToastDialog* ToastDialog::Only() {
    ToastDialog* toast = _toastDialog.Get();
    // A toast already marked for destruction counts as gone, so the next message need not wait for
    // its removal.
    return toast && !toast->IsPendingDestroy() ? toast : nullptr;
}

void ToastDialog::CreateOnly(std::string_view msg) {
    if (Only()) return;
    ToastDialog* toast = Load(OnlyTemplatePath, msg);
    if (!toast) return;
    // Stored before opening, so a CreateOnly call made during OpenSelf finds this toast and adds
    // no second one.
    _toastDialog = pk::Ref<ToastDialog>(toast);
    toast->OpenSelf();
}

void ToastDialog::RegisterTemplates(pk::TemplateRegistry& templates) {
    const auto build = [](pk::SceneObject& top) {
        auto& rect = pk::RectTransform::Of(top);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // Neither dims nor blocks: the game goes on under a toast.
        top.AddComponent<pk::RawImage>(std::string(), pk::Color::Clear()).SetRaycastTarget(false);

        pk::SceneObject& panel = top.GetEngine().CreateObject("Panel", &top);
        pk::RectTransform::Of(panel).SetSizeDelta({600, 90});
        panel.AddComponent<pk::Image>(std::string(), pk::Color{0, 0, 0, 0.75f}).SetRaycastTarget(false);
        pk::SceneObject& label = top.GetEngine().CreateObject("Msg", &panel);
        // 580 inside the panel's 600 leaves 10 on either side when centred.
        pk::RectTransform::Of(label).SetSizeDelta({580, 90});
        auto& text = label.AddComponent<MText>(std::string(), 30.0f, pk::Color::White());
        text.SetAlignment(pk::TextAnchor::MiddleCenter);
        text.SetRaycastTarget(false);

        top.AddComponent<DialogToastAnimation>();
        auto& toast = top.AddComponent<ToastDialog>();
        toast.root = pk::Ref<pk::SceneObject>(panel);
        toast.maskAlpha = 0;
        toast.ttMsg = pk::Ref<MText>(text);
    };
    templates.Register(std::string(TemplatePath), build);
    templates.Register(std::string(OnlyTemplatePath), build);
}
