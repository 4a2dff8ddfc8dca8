#pragma once

#include "game/core/components/ListenerEvent.h"
#include "platform/engine/Component.h"

// Drives the interactable reactions of its object and below without a
// button. They are gathered when it wakes.
class InteractableSwitch : public pk::Component {
public:
    ListenerEvent<bool> EventInteractable;

    void Switch(bool bSure) { EventInteractable.Invoke(bSure); }

protected:
    void Awake() override;
};
