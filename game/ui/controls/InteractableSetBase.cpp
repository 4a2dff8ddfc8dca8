/*
 * Links one bool event to the reactions found under an object at the time of the call; reactions
 * added afterwards are not subscribed.
 */
#include "game/ui/controls/InteractableSetBase.h"

#include "platform/engine/SceneObject.h"

void InteractableSetBase::SubscribeAll(pk::SceneObject& object, ListenerEvent<bool>& event) {
    for (InteractableSetBase* reaction : object.GetComponentsInChildren<InteractableSetBase>(true)) {
        event.Add(Callback<void(bool)>(pk::Ref<InteractableSetBase>(reaction),
                                       [reaction](bool state) { reaction->Interactable(state); }));
    }
}
