/*
 * Shows a bound integer on the owner's MText, counting up or down to a new value while the
 * condition is judged at once on the final one.
 */
#include "game/ui/bindings/VMLabelInt.h"

#include "game/core/util/TweenExtend.h"
#include "game/ui/controls/MText.h"

void VMLabelInt::Awake() {
    VMConditionBase<int>::Awake();
    _text = Owner().GetComponent<MText>();
}

void VMLabelInt::Show(int value) const {
    if (_text == nullptr) return;
    if (format.empty()) _text->Set(value);
    else _text->SetBy(format, value);
}

void VMLabelInt::OnValueInit() {
    const int value = VMManager::Get<int>(_key);
    Show(value);
    JudgeResult(value);
}

void VMLabelInt::OnValueChanged(int oldValue, int newValue) {
    // An unchanged value is written directly, since there is nothing to count.
    if (oldValue == newValue) {
        Show(newValue);
    } else if (_text != nullptr) {
        TweenExtend::CountTween(*_text, oldValue, newValue, CountSeconds, [this](int value) { Show(value); });
    }
    JudgeResult(newValue);
}
