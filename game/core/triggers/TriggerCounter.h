#pragma once

#include "game/core/util/ActionExtend.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// A countdown latch: tasks Add and Del themselves, and the action runs when
// the count comes back to zero.
class TriggerCounterModel {
public:
    using Action = Callback<void()>;

    Action func;
    int count = 0;
    bool destroy = true;  // the keyed registry removes it when it fires

    void Add() { ++count; }
    // True when this brought the count from 1 to 0 and the action ran.
    bool Del();
    // Runs the action when nothing is outstanding.
    bool Finish();
    void Init() { count = 0; }
    void SetComplete(Action callback) { func = std::move(callback); }
};

// Keyed latches. An empty key in Create makes an automatic key ("1", "2",
// ...); every other operation reads an empty key as the latest automatic
// one. Main thread only.
class TriggerCounter {
public:
    using Action = TriggerCounterModel::Action;

    // Gets or makes the latch with that action, count 0; returns its key.
    static std::string Create(Action func, std::string_view key = {}, bool destroy = true);
    static void Add(std::string_view key = {});
    static void Del(std::string_view key = {});
    static bool Finish(std::string_view key = {});
    static int Count(std::string_view key = {});
    static void Init(std::string_view key = {});
    static void Clear(std::string_view key = {});

    static bool Exists(std::string_view key = {});
    static void Reset();

private:
    static std::string KeyOf(std::string_view key);
    static TriggerCounterModel* Find(std::string_view key);
    // Takes the action out first when the latch goes, so an action that
    // makes a new latch under the same key keeps it.
    static void Fire(const std::string& key, TriggerCounterModel& model);

    static inline std::map<std::string, std::shared_ptr<TriggerCounterModel>, std::less<>> _dicStream;
    static inline int _sign = 0;
};
