/*
 * Forwards language calls made on a label. Keys and handlers go to its LanguageBase binding and
 * are dropped silently when it has none, while SetLMsg writes through the label itself and needs
 * no binding.
 */
#include "game/ui/controls/LanguageExtendRichText.h"

#include "game/ui/controls/MText.h"
#include "game/ui/language/LanguageBase.h"

void LanguageExtendRichText::SetLBaseKey(MText& label, std::string key) {
    if (auto* binding = label.GetComponent<LanguageBase>()) binding->key = std::move(key);
}

void LanguageExtendRichText::SetLMsg(MText& label, std::string_view key, const std::vector<std::string>& params) {
    label.SetBy(key, params);
}

void LanguageExtendRichText::SetLEvent(MText& label, LanguageManager::EventFunc callback) {
    if (auto* binding = label.GetComponent<LanguageBase>()) binding->SetEventFunc(std::move(callback));
}

void LanguageExtendRichText::ExecuteLEvent(MText& label) {
    if (auto* binding = label.GetComponent<LanguageBase>()) binding->ExecuteEventFunc();
}
