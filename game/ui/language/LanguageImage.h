#pragma once

#include "game/ui/language/LanguageBase.h"

// Shows the picture that the key's text names ("Language/Picture/<text>")
// on the object's image, at the picture's own size.
class LanguageImage final : public LanguageBase {
public:
    void OnSet() override;
};
