#pragma once

#include "game/core/components/ListenerEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

#include <vector>

// A reaction that restyles its object when a button (or an
// InteractableSwitch) becomes interactable or not. It records what it will
// restore when it wakes.
class InteractableSetBase : public pk::Component {
public:
    virtual void Interactable(bool bInteractable) = 0;
    virtual void InitSet() {}

    // Subscribes the Interactable of every reaction on object and below,
    // inactive ones included; each subscription falls silent once its
    // reaction is destroyed.
    static void SubscribeAll(pk::SceneObject& object, ListenerEvent<bool>& event);

protected:
    void Awake() override { InitSet(); }
};

// Reactions that change an image (its sprite or its size).
class InteractableSetImageBase : public InteractableSetBase {
public:
    pk::Ref<pk::Image> image;
    // After a sprite or size change, with the reaction.
    ListenerEvent<InteractableSetImageBase&> onLoadCompleted;

    pk::Image* GetGraphic() const { return image.Get(); }
};
