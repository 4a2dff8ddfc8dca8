/*
 * Opens the store as a listed top-layer dialog, logs the opening as it wakes, and closes it from
 * its button.
 */
#include "game/meta/store/StoreDialog.h"

#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/UIMgr.h"

StoreDialog* StoreDialog::Create() { return UIMgr::AddTopNode<StoreDialog>(TemplatePath); }

void StoreDialog::Awake() {
    DialogBase::Awake();
    if (MButton* button = closeButton.Get()) button->AddClick(MButton::VoidDelegate(this, &StoreDialog::OnClose));
    LogEvent::I().Shoping_Open("NoGold");
}

void StoreDialog::Start() { OpenSelf(); }

void StoreDialog::OnClose(MButton&) {
    // A repeated tap while the dialog is already closing does nothing.
    if (IsClosing() || IsDisposed()) return;
    CloseSelf();
}
