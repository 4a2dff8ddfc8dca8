/*
 * Opens the skin board from a button and keeps its red dot in step with the unlock event and the
 * flag in the player's data.
 */
#include "game/meta/skins/SkinEntrance.h"

#include "game/meta/skins/SkinEvents.h"
#include "game/meta/skins/SkinSystemDialog.h"
#include "game/player/DB.h"

void SkinEntrance::Awake() {
    _subscriber.Subscribe<UnlockNewSkinEvent>([this](const UnlockNewSkinEvent&) { ShowRedPoint(true); });
    if (MButton* button = _mButton.Get()) button->AddClick(MButton::VoidDelegate(this, &SkinEntrance::OnPress));
    // The stored flag covers skins unlocked before this button existed, for which it received no
    // event.
    ShowRedPoint(DB::Skin->NeedShowRedTip());
}

// The handler captures this, so it must not outlive the button.
void SkinEntrance::OnDestroy() { _subscriber.Dispose(); }

void SkinEntrance::ShowRedPoint(bool shown) {
    if (pk::SceneObject* dot = _redPoint.Get()) dot->SetActive(shown);
}

void SkinEntrance::OnPress(MButton&) {
    SkinSystemDialog::Open();
    ShowRedPoint(false);
    // Clears the stored flag too; otherwise the next Awake would light the dot again.
    DB::Skin->NeedShowRedTip(false);
}
