#pragma once

#include "game/ui/controls/InteractableSetBase.h"

// objOn shown while enabled, objOff while disabled.
class InteractableSetShow : public InteractableSetBase {
public:
    pk::Ref<pk::SceneObject> objOn;
    pk::Ref<pk::SceneObject> objOff;

    void Interactable(bool bInteractable) override;
};

// obj shown while enabled (while disabled with reverse).
class InteractableSetSingleShow : public InteractableSetBase {
public:
    pk::Ref<pk::SceneObject> obj;
    bool reverse = false;

    void Interactable(bool bInteractable) override;
};

// Its own object shown only while enabled.
class InteractableSetSHowOrHide : public InteractableSetBase {
public:
    void Interactable(bool bInteractable) override;
};
