/*
 * Writes translated text on a label and keeps it current. SetBy remembers key, parameters and
 * resulting text, and registers Relabel for language changes unless a LanguageText on the object
 * already follows them. Set instead takes its format from that binding and remembers nothing.
 */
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

void MText::OnDestroy() {
    // The handler points at this label, so it must be removed before the label goes.
    if (_byHandler != 0) LanguageManager::Instance().RemoveEventHandler(_byHandler);
    _byHandler = 0;
    pk::Text::OnDestroy();
}

void MText::SetBy(std::string_view key, const std::vector<std::string>& params) {
    const std::string text = LanguageManager::Instance().GetTextOrKey(key);
    _byKey = std::string(key);
    _byParams = params;
    _byText = params.empty() ? text : LanguageFormat::Format(text, params);
    SetText(_byText);
    // A binding follows the language itself.
    if (_byHandler == 0 && !Binding())
        _byHandler = LanguageManager::Instance().AddEventHandler(LanguageManager::EventFunc(this, &MText::Relabel));
}

void MText::Relabel() {
    // A label written since (a count, a name) keeps what it shows.
    if (GetText() != _byText) return;
    // Looks up the stored key again and keeps the new text for the next comparison.
    const std::string text = LanguageManager::Instance().GetTextOrKey(_byKey);
    _byText = _byParams.empty() ? text : LanguageFormat::Format(text, _byParams);
    SetText(_byText);
}

void MText::Set(const std::vector<std::string>& params) {
    LanguageText* binding = Binding();
    // Without a binding, Set with the single value 12 shows 12.
    const std::string format = binding ? LanguageManager::Instance().GetTextOrKey(binding->key) : std::string("{0}");
    SetText(params.empty() ? format : LanguageFormat::Format(format, params));
}

void MText::SetEventFunc(LanguageManager::EventFunc func) {
    if (LanguageText* binding = Binding()) binding->SetEventFunc(std::move(func));
}

void MText::ExecuteEventFunc() {
    if (LanguageText* binding = Binding()) binding->ExecuteEventFunc();
}
