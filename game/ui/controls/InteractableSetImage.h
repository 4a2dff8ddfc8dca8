#pragma once

#include "game/ui/controls/InteractableSetBase.h"
#include "platform/render/Vector2.h"

#include <string>

// The disabled sprite in place of the one the image woke with.
class InteractableSetImage : public InteractableSetImageBase {
public:
    std::string sprite;  // shown while disabled

    void InitSet() override;
    void Interactable(bool bInteractable) override;

private:
    std::string _spriteOld;
};

// Sprites loaded by resource path for either state. The image stays hidden
// until its sprite is there, and stays hidden when the path has none.
class InteractableSetRemoteImage : public InteractableSetImageBase {
public:
    std::string assetNormal;
    std::string assetDisabled;

    void InitSet() override;
    void Interactable(bool bInteractable) override;

private:
    void Load(const std::string& asset);
};

// Another rectangle size while disabled.
class InteractableSetSize : public InteractableSetImageBase {
public:
    pk::Vector2 size;  // while disabled

    void InitSet() override;
    void Interactable(bool bInteractable) override;

private:
    pk::Vector2 _sizeOld;
};
