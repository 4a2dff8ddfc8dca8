#pragma once

#include "game/ui/language/LanguageBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

// Swaps a part of the tree for the template that the key's text names
// ("Language/Template/<text>"), so a language can bring its own layout.
class LanguageTemplate final : public LanguageBase {
public:
    pk::Ref<pk::SceneObject> targetTransform;

    void OnSet() override;
};
