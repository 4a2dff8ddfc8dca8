#pragma once

#include "game/core/bindings/VMBase.h"

#include <string>

class MText;

// A label following a bound integer: plain decimal, or the language text
// `format` with the value as its parameter. A change counts from the old
// value to the new one over 0.2 s; the condition is judged at once.
class VMLabelInt : public VMConditionBase<int> {
public:
    static constexpr float CountSeconds = 0.2f;

    std::string format;

    void OnValueInit() override;
    void OnValueChanged(int oldValue, int newValue) override;

protected:
    void Awake() override;

private:
    void Show(int value) const;

    MText* _text = nullptr;
};
