/*
 * Shows or hides objects by the interactable state; a reference without a living object is
 * skipped.
 */
#include "game/ui/controls/InteractableSetShow.h"

#include "platform/engine/SceneObject.h"

void InteractableSetShow::Interactable(bool bInteractable) {
    if (pk::SceneObject* on = objOn.Get()) on->SetActive(bInteractable);
    if (pk::SceneObject* off = objOff.Get()) off->SetActive(!bInteractable);
}

void InteractableSetSingleShow::Interactable(bool bInteractable) {
    // With reverse set, true hides the target and false shows it.
    if (pk::SceneObject* target = obj.Get()) target->SetActive(reverse ? !bInteractable : bInteractable);
}

void InteractableSetSHowOrHide::Interactable(bool bInteractable) { Owner().SetActive(bInteractable); }
