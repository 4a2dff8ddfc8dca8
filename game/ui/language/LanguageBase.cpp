/*
 * Ties a component to the language manager: on waking it resolves its key and subscribes OnSet,
 * and on destruction it unsubscribes. SetEventFunc swaps that handler for another.
 */
#include "game/ui/language/LanguageBase.h"

void LanguageBase::Awake() {
    if (!bAwake) return;
    OnSet();
    SetEventFunc(LanguageManager::EventFunc(static_cast<LanguageBase*>(this), &LanguageBase::OnSet));
}

void LanguageBase::OnDestroy() { RemoveFunc(); }

void LanguageBase::SetEventFunc(LanguageManager::EventFunc func) {
    // Dropping the old subscription first keeps at most one per component; an empty func then
    // leaves it unsubscribed, with id 0.
    RemoveFunc();
    func_event = std::move(func);
    if (func_event) _handlerId = LanguageManager::Instance().AddEventHandler(func_event);
}

void LanguageBase::RemoveFunc() {
    if (_handlerId != 0) LanguageManager::Instance().RemoveEventHandler(_handlerId);
    _handlerId = 0;
}

void LanguageBase::ExecuteEventFunc() { ActionExtend::InvokeSafe(func_event); }

void LanguageBase::SetContents(std::string theLanguageContentKey) {
    key = std::move(theLanguageContentKey);
    OnSet();
}
