/*
 * Stores ordered lists of actions by key and runs one action for each Next, so the caller decides
 * when a step happens. Create gives an empty list, and Push and Prepend fill it. Actions that have
 * run stay stored, so Init on the model can rewind to the start. Push, Prepend and Next by key do
 * nothing when no list has that key.
 */
#include "game/core/triggers/TriggerLinear.h"

TriggerLinearModel& TriggerLinearModel::Push(Action func) {
    // Works after the end was reached too: with two actions run the position is 2, and a third
    // pushed now is what Next runs.
    _methods.push_back(std::move(func));
    return *this;
}

TriggerLinearModel& TriggerLinearModel::Prepend(Action func) {
    _methods.insert(_methods.begin(), std::move(func));
    return *this;
}

void TriggerLinearModel::Next() {
    if (_index < 0 || static_cast<std::size_t>(_index) >= _methods.size()) return;
    // Takes a copy, because the running action may Push or Clear and so move or destroy the stored
    // one.
    const Action func = _methods[static_cast<std::size_t>(_index++)];
    ActionExtend::InvokeSafe(func);
}

void TriggerLinearModel::Clear() {
    _methods.clear();
    _index = 0;
}

std::string TriggerLinear::KeyOf(std::string_view key) {
    return key.empty() ? std::to_string(_sign) : std::string(key);
}

TriggerLinear::Model TriggerLinear::Find(std::string_view key) {
    const auto it = _dicStream.find(KeyOf(key));
    return it == _dicStream.end() ? nullptr : it->second;
}

TriggerLinear::Model TriggerLinear::Create(std::string_view key) {
    const std::string k = key.empty() ? std::to_string(++_sign) : std::string(key);
    Model& model = _dicStream[k];
    if (!model) model = std::make_shared<TriggerLinearModel>();
    model->key = k;
    model->Clear();
    return model;
}

void TriggerLinear::Push(Action func, std::string_view key) {
    if (Model model = Find(key)) model->Push(std::move(func));
}

void TriggerLinear::Prepend(Action func, std::string_view key) {
    if (Model model = Find(key)) model->Prepend(std::move(func));
}

// The model is held while its action runs, so an action that clears the list survives.
void TriggerLinear::Next(std::string_view key) {
    if (Model model = Find(key)) model->Next();
}

// Removes the list itself, while Clear on a model only empties it; the key needs a new Create
// before Push works again.
void TriggerLinear::Clear(std::string_view key) { _dicStream.erase(KeyOf(key)); }

void TriggerLinear::Clear(const Model& model) {
    if (!model) return;
    const auto it = _dicStream.find(model->key);
    // A handle to a list already replaced under its key leaves the new list alone.
    if (it != _dicStream.end() && it->second == model) _dicStream.erase(it);
}

bool TriggerLinear::Exists(std::string_view key) { return Find(key) != nullptr; }

void TriggerLinear::Reset() {
    _dicStream.clear();
    _sign = 0;
}
