/*
 * Tracks outstanding tasks per key and runs an action when the last one ends. The caller makes a
 * latch with Create, calls Add for each task and Del as each finishes; Finish serves the case
 * where no task was added, running the action at once if the count is 0. Del and Finish on the
 * registry both end in Fire, which removes the latch first when destroy is set.
 */
#include "game/core/triggers/TriggerCounter.h"

bool TriggerCounterModel::Del() {
    const bool fires = count == 1;
    --count;
    if (fires) ActionExtend::InvokeSafe(func);
    return fires;
}

bool TriggerCounterModel::Finish() {
    if (count != 0) return false;
    ActionExtend::InvokeSafe(func);
    return true;
}

std::string TriggerCounter::KeyOf(std::string_view key) {
    // After automatic keys "1" and "2" an empty key means "2"; before the first it reads "0",
    // which Create does not issue by itself.
    return key.empty() ? std::to_string(_sign) : std::string(key);
}

TriggerCounterModel* TriggerCounter::Find(std::string_view key) {
    const auto it = _dicStream.find(KeyOf(key));
    return it == _dicStream.end() ? nullptr : it->second.get();
}

std::string TriggerCounter::Create(Action func, std::string_view key, bool destroy) {
    const std::string k = key.empty() ? std::to_string(++_sign) : std::string(key);
    auto& model = _dicStream[k];
    if (!model) model = std::make_shared<TriggerCounterModel>();
    // Reusing a key drops the old action without running it and forgets the tasks still
    // outstanding.
    model->func = std::move(func);
    model->destroy = destroy;
    model->count = 0;
    return k;
}

void TriggerCounter::Add(std::string_view key) {
    if (TriggerCounterModel* model = Find(key)) model->Add();
}

void TriggerCounter::Fire(const std::string& key, TriggerCounterModel& model) {
    const Action func = model.func;  // the action may clear the latch it runs from
    if (model.destroy) _dicStream.erase(key);
    ActionExtend::InvokeSafe(func);
}

void TriggerCounter::Del(std::string_view key) {
    TriggerCounterModel* model = Find(key);
    if (model == nullptr) return;
    const bool fires = model->count == 1;
    // Counted down before Fire, so an action that looks at a latch kept after firing finds 0.
    --model->count;
    if (fires) Fire(KeyOf(key), *model);
}

bool TriggerCounter::Finish(std::string_view key) {
    TriggerCounterModel* model = Find(key);
    if (model == nullptr || model->count != 0) return false;
    Fire(KeyOf(key), *model);
    return true;
}

int TriggerCounter::Count(std::string_view key) {
    const TriggerCounterModel* model = Find(key);
    return model == nullptr ? 0 : model->count;
}

void TriggerCounter::Init(std::string_view key) {
    if (TriggerCounterModel* model = Find(key)) model->Init();
}

void TriggerCounter::Clear(std::string_view key) { _dicStream.erase(KeyOf(key)); }

bool TriggerCounter::Exists(std::string_view key) { return Find(key) != nullptr; }

void TriggerCounter::Reset() {
    _dicStream.clear();
    _sign = 0;
}
