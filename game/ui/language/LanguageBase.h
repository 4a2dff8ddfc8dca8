#pragma once

#include "game/ui/language/LanguageManager.h"
#include "platform/engine/Component.h"

#include <string>

// A component that shows its key in the current language and follows every
// change of language. Screens that format values into the text replace the
// re-resolution with their own handler (SetEventFunc).
class LanguageBase : public pk::Component {
public:
    std::string language;  // kept for templates; not read
    std::string key;
    bool bAwake = true;    // resolve when the component wakes

    void SetEventFunc(LanguageManager::EventFunc func);
    void RemoveFunc();
    void ExecuteEventFunc();
    void SetContents(std::string theLanguageContentKey);

    virtual void OnSet() = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    LanguageManager::EventFunc func_event;
    LanguageManager::HandlerId _handlerId = 0;
};
