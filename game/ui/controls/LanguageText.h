#pragma once

#include "game/ui/language/LanguageBase.h"
#include "platform/engine/Ref.h"

class MText;

// Shows its key's text (or the key) on the MText of the same object and
// follows every change of language.
class LanguageText final : public LanguageBase {
public:
    void OnSet() override;

protected:
    void Awake() override;

private:
    MText* Label();

    pk::Ref<MText> _text;
};
