/*
 * Subscribes on waking, so an earlier Switch reaches none of these reactions.
 */
#include "game/ui/controls/InteractableSwitch.h"

#include "game/ui/controls/InteractableSetBase.h"

void InteractableSwitch::Awake() { InteractableSetBase::SubscribeAll(Owner(), EventInteractable); }
