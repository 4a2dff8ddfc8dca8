/*
 * Holds stopwatches by key in one static map and advances them only when called, with no tick of
 * its own. UpdateTime and EndTime bring a stopwatch up to the current clock, while GetTime returns
 * the whole seconds as of the last update. The pause flag is shared state: OnSetPause applies it
 * to the stopwatches already there, and Create copies it into the one it starts.
 */
#include "game/core/triggers/TimeStatistics.h"

#include "platform/engine/Clock.h"

#include <cmath>

int TriggerTimerModel::Update(double now) {
    if (bEnd) return nTime;
    if (!_paused && now > dateTime) _seconds += now - dateTime;
    dateTime = now;
    // A microsecond of slack, so tenths summed in binary still make whole seconds.
    nTime = static_cast<int>(std::floor(_seconds + 1e-6));
    return nTime;
}

double TimeStatistics::Now() { return pk::Clock::Current().RealtimeSinceStartup(); }

std::string TimeStatistics::KeyOf(std::string_view key) {
    return key.empty() ? std::to_string(_sign) : std::string(key);
}

TriggerTimerModel* TimeStatistics::Find(std::string_view key) {
    if (!_dicStream) return nullptr;
    const auto it = _dicStream->find(KeyOf(key));
    return it == _dicStream->end() ? nullptr : it->second.get();
}

TimeStatistics::Model TimeStatistics::Create(std::string_view key) {
    if (!_dicStream) _dicStream.emplace();
    const std::string k = key.empty() ? std::to_string(++_sign) : std::string(key);
    Model& model = (*_dicStream)[k];
    // A key already in use keeps its object, so a Model handed out earlier sees the restart from
    // zero.
    if (!model) model = std::make_shared<TriggerTimerModel>();
    model->key = k;
    model->nTime = 0;
    model->_seconds = 0;
    model->bEnd = false;
    model->_paused = _paused;
    model->dateTime = Now();
    return model;
}

int TimeStatistics::UpdateTime(std::string_view key) {
    TriggerTimerModel* model = Find(key);
    return model == nullptr ? 0 : model->Update(Now());
}

int TimeStatistics::GetTime(std::string_view key) {
    const TriggerTimerModel* model = Find(key);
    return model == nullptr ? 0 : model->nTime;
}

int TimeStatistics::EndTime(std::string_view key) {
    TriggerTimerModel* model = Find(key);
    if (model == nullptr) return 0;
    // Must come before bEnd is set, because Update adds nothing to a stopped stopwatch and the
    // last stretch would be lost.
    model->Update(Now());
    model->bEnd = true;
    return model->nTime;
}

void TimeStatistics::Clear(std::string_view key) {
    if (_dicStream) _dicStream->erase(KeyOf(key));
}

void TimeStatistics::Clear(const Model& model) {
    if (!_dicStream || !model) return;
    const auto it = _dicStream->find(model->key);
    // Compares the object as well as the key, so an old handle cannot remove a newer stopwatch
    // made under the same key.
    if (it != _dicStream->end() && it->second == model) _dicStream->erase(it);
}

void TimeStatistics::OnSetPause(bool bPause) {
    _paused = bPause;
    if (!_dicStream) return;
    const double now = Now();
    for (auto& [key, model] : *_dicStream) {
        if (bPause) {
            // Counts the stretch up to the pause first; once _paused is set, Update moves dateTime
            // on without adding.
            model->Update(now);
            model->_paused = true;
        } else {
            model->_paused = false;
            model->dateTime = now;
        }
    }
}

bool TimeStatistics::Exists(std::string_view key) { return Find(key) != nullptr; }

void TimeStatistics::Reset() {
    _dicStream.reset();
    _sign = 0;
    _paused = false;
}
