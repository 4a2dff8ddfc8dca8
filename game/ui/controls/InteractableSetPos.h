#pragma once

#include "game/ui/controls/InteractableSetBase.h"
#include "platform/render/Vector2.h"

// Another anchored position while disabled; nothing on an object without a rectangle.
class InteractableSetPos : public InteractableSetBase {
public:
    pk::Vector2 pos;  // while disabled

    void InitSet() override;
    void Interactable(bool bInteractable) override;

private:
    pk::Vector2 _oldPos;
    bool _hasRect = false;
};
