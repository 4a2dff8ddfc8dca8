/*
 * Keeps a toggle's state, its graphic and its group in step. Toggle and group hold plain pointers
 * to each other, so each clears the other's when it goes. Changes asked of a toggle pass through
 * Set; the group switches the others off by writing their state directly.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace pk {

Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

// Leaves the old group before joining the new one. A toggle that is already on when it joins turns
// the new group's others off, and their listeners are told.
void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group) return;
    if (_group != nullptr) _group->Unregister(*this);
    _group = group;
    if (_group == nullptr) return;
    _group->Register(*this);
    if (_isOn) _group->NotifyToggleOn(*this, true);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    // The last one on stays on in a group that does not allow switching off.
    if (!on && _group != nullptr && !_group->AllowSwitchOff() && _group->ActiveToggles().size() == 1) return;
    // The state changes before anyone is told, so listeners of the toggles being turned off
    // already see this one on. Its own listeners come last.
    _isOn = on;
    if (on && _group != nullptr) _group->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!_interactable || !IsActiveAndEnabled() || !CanvasGroup::StateOf(Owner()).interactable) return;
    SetIsOn(!_isOn);
}

ToggleGroup::~ToggleGroup() {
    // Without this, a toggle outliving its group would later call Unregister on a destroyed
    // object.
    for (Toggle* t : _toggles) t->_group = nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(_toggles, &toggle); }

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : _toggles)
        if (t->IsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy, because a listener called below may move toggles in or out of the group and change
    // _toggles during the loop.
    const auto others = _toggles;
    for (Toggle* t : others) {
        if (t == &toggle || !t->IsOn()) continue;
        t->_isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = _allowSwitchOff;
    // Set would otherwise refuse to turn the last one off. The old rule returns afterwards, and
    // the group stays with none on.
    _allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(_toggles)) t->Set(false, notify);
    _allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (_allowSwitchOff || _toggles.empty()) return;
    const auto on = ActiveToggles();
    // Both cases go by the order of joining: the first toggle is turned on, or the first that is
    // on stays on. Listeners are told.
    if (on.empty()) _toggles.front()->SetIsOn(true);
    else if (on.size() > 1) NotifyToggleOn(*on.front(), true);
}

} // namespace pk
