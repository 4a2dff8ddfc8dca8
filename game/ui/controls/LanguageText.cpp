/*
 * Puts the text of its key on the label beside it, looking that label up again if Awake found
 * none.
 */
#include "game/ui/controls/LanguageText.h"

#include "game/ui/controls/MText.h"

void LanguageText::Awake() {
    _text = pk::Ref<MText>(GetComponent<MText>());
    LanguageBase::Awake();
}

MText* LanguageText::Label() {
    if (!_text) _text = pk::Ref<MText>(GetComponent<MText>());
    return _text.Get();
}

void LanguageText::OnSet() {
    if (MText* label = Label()) label->SetBy(key);
}
