/*
 * Swaps the anchored position between the recorded one and pos.
 */
#include "game/ui/controls/InteractableSetPos.h"

#include "platform/ui/RectTransform.h"

void InteractableSetPos::InitSet() {
    if (auto* rect = Owner().TransformAs<pk::RectTransform>()) {
        _hasRect = true;
        _oldPos = rect->AnchoredPosition();
    }
}

void InteractableSetPos::Interactable(bool bInteractable) {
    auto* rect = Owner().TransformAs<pk::RectTransform>();
    // Without a position recorded by InitSet there would be nothing true to restore.
    if (!rect || !_hasRect) return;
    rect->SetAnchoredPosition(bInteractable ? _oldPos : pos);
}
