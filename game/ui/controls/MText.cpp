#include "game/ui/controls/MText.h"

#include "game/ui/controls/LanguageText.h"

void MText::Awake() {
    pk::Text::Awake();
    _language = pk::Ref<LanguageText>(GetComponent<LanguageText>());
}

LanguageText* MText::Binding() const {
    // A label built by hand may get its binding after it woke.
    if (!_language) _language = pk::Ref<LanguageText>(GetComponent<LanguageText>());
    return _language.Get();
}

void MText::SetBy(std::string_view key, const std::vector<std::string>& params) {
    const std::string text = LanguageManager::Instance().GetTextOrKey(key);
    SetText(params.empty() ? text : LanguageFormat::Format(text, params));
}

void MText::Set(const std::vector<std::string>& params) {
    LanguageText* binding = Binding();
    const std::string format = binding ? LanguageManager::Instance().GetTextOrKey(binding->key) : std::string("{0}");
    SetText(params.empty() ? format : LanguageFormat::Format(format, params));
}

void MText::SetEventFunc(LanguageManager::EventFunc func) {
    if (LanguageText* binding = Binding()) binding->SetEventFunc(std::move(func));
}

void MText::ExecuteEventFunc() {
    if (LanguageText* binding = Binding()) binding->ExecuteEventFunc();
}
