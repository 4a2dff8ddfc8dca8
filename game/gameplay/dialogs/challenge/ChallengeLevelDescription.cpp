/*
 * Shows a notice about challenge levels with a single button to dismiss it. RegisterTemplate
 * supplies the builder that UIMgr uses by path, so it has to run before Open can return a dialog.
 * Waking the built dialog reports it to the shared logic, with no click needed.
 */
#include "game/gameplay/dialogs/challenge/ChallengeLevelDescription.h"

#include "game/gameplay/control/ChallengeLevelDescriptionLogic.h"
#include "game/ui/frame/DialogParts.h"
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
    // Reported here and not in the close handler, so a notice that is cut off still counts.
    ChallengeLevelDescriptionLogic::OnAwake();
}

void ChallengeLevelDescription::RegisterTemplate(pk::TemplateRegistry& templates) {
    using namespace DialogParts;
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        FullScreen(top);
        constexpr pk::Vector2 PanelSize{600, 560};
        pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, PanelSize);
        DialogParts::TitleBand(panel, PanelSize, "ChallengeTitle");
        Label(panel, "Content", {0, 20}, {520, 240}, 28, "ChallengeDescription").SetColor(DialogParts::Ink);
        MButton& close = DialogParts::Button(panel, "CloseBtn", {0, -190}, {260, 96}, DialogParts::Confirm, "ChallengeOk");

        auto& dialog = top.AddComponent<ChallengeLevelDescription>();
        // The root is the panel, not the full-screen top object.
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        const pk::Ref<ChallengeLevelDescription> self(dialog);
        close.AddClick(MButton::VoidDelegate(self, [self](MButton& button) { self->OnTouchCloseBtn(button); }));
    });
}
