#pragma once

#include "game/ui/controls/InteractableSetBase.h"
#include "platform/render/Color.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

#include <vector>

inline constexpr pk::Color kInteractableGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The label's colour while disabled; the colour it woke with otherwise.
class InteractableSetText : public InteractableSetBase {
public:
    pk::Color color = kInteractableGrey;

    void InitSet() override;
    void Interactable(bool bInteractable) override;

private:
    pk::Ref<pk::Text> _text;
    pk::Color _textColorOld;
};

// The same for the colours of the object's shadow effects (outlines aside).
class InteractableSetShadow : public InteractableSetBase {
public:
    pk::Color color = kInteractableGrey;

    void InitSet() override;
    void Interactable(bool bInteractable) override;

private:
    std::vector<pk::Ref<pk::Shadow>> _shadows;
    std::vector<pk::Color> _colorsOld;
};

// The same for the object's outline effects.
class InteractableSetOutLine : public InteractableSetBase {
public:
    pk::Color color = kInteractableGrey;

    void InitSet() override;
    void Interactable(bool bInteractable) override;

private:
    std::vector<pk::Ref<pk::Outline>> _outlines;
    std::vector<pk::Color> _colorsOld;
};
