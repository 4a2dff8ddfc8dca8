/*
 * Shows the challenge explanation as a dialog on the top layer. RegisterTemplate stores a builder
 * under TemplatePath, and Open asks UIMgr for that same path, so the registration has to come
 * first. The builder lays out the panel, adds the dialog component and wires the close button to
 * it.
 */
#include "game/gameplay/dialogs/challenge/ChallengeLevelDescription.h"

#include "game/gameplay/control/ChallengeLevelDescriptionLogic.h"
#include "game/gameplay/dialogs/challenge/ChallengeDialogParts.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"

#include <string>

ChallengeLevelDescription* ChallengeLevelDescription::Open() {
    ChallengeLevelDescription* dialog = UIMgr::AddTopNode<ChallengeLevelDescription>(TemplatePath);
    if (dialog) dialog->OpenSelf();
    return dialog;
}

void ChallengeLevelDescription::Awake() {
    DialogBase::Awake();
    ChallengeLevelDescriptionLogic::OnAwake();
}

void ChallengeLevelDescription::RegisterTemplate(pk::TemplateRegistry& templates) {
    using namespace ChallengeDialogParts;
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        FullScreen(top);
        pk::SceneObject& panel = Element(top, "Panel", {0, 0}, {600, 520});
        panel.AddComponent<pk::Image>(std::string(), pk::Color::White());
        Label(panel, "Title", {0, 200}, {560, 70}, 40, "ChallengeTitle");
        Label(panel, "Content", {0, 30}, {540, 240}, 28,
              "ChallengeDescription");
        MButton& close = Button(panel, "CloseBtn", {0, -180}, {240, 90}, pk::Color{0.3f, 0.7f, 0.3f, 1}, "ChallengeOk");

        auto& dialog = top.AddComponent<ChallengeLevelDescription>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        // The click handler needs the component, so it is wired after AddComponent. It keeps a Ref
        // to the dialog instead of the builder's local reference, which ends with the call.
        const pk::Ref<ChallengeLevelDescription> self(dialog);
        close.AddClick(MButton::VoidDelegate(self, [self](MButton& button) { self->OnTouchCloseBtn(button); }));
    });
}
