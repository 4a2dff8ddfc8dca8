#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace pk {

class Graphic;
class ToggleGroup;

// An on/off switch flipped by a click. Its graphic (the check mark) is shown
// only while it is on. In a group, turning one on turns the others off, and
// a click cannot turn the last one off unless the group allows it.
class Toggle : public Component, public IPointerClickHandler {
public:
    ~Toggle() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);             // tells the listeners when it changes
    void SetIsOnWithoutNotify(bool on);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return _group; }
    void SetGroup(ToggleGroup* group);  // nullptr leaves the group

    UiEvent<bool> onValueChanged;

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool _isOn = false;
    bool _interactable = true;
    Ref<Graphic> _graphic;
    ToggleGroup* _group = nullptr;  // the group clears it when it goes first
};

class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

protected:
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);
    // Without switch-off, one toggle is on: the first when none is.
    void EnsureValidState();

    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

} // namespace pk
