#pragma once

#include "game/core/util/ActionExtend.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A list of actions run one per step.
class TriggerLinearModel {
public:
    using Action = Callback<void()>;

    std::string key;

    TriggerLinearModel& Push(Action func);
    TriggerLinearModel& Prepend(Action func);
    // Runs the action at the position and moves on; nothing past the end.
    // The position moves first, so an action that steps again runs the next one.
    void Next();
    void Clear();
    void Init() { _index = 0; }

    std::size_t Size() const { return _methods.size(); }
    int Position() const { return _index; }

private:
    int _index = 0;
    std::vector<Action> _methods;
};

// Keyed action lists. An empty key in Create makes an automatic key ("1",
// "2", ...); every other operation reads an empty key as the latest
// automatic one. Main thread only.
class TriggerLinear {
public:
    using Action = TriggerLinearModel::Action;
    using Model = std::shared_ptr<TriggerLinearModel>;

    // Gets or makes the list and empties it.
    static Model Create(std::string_view key = {});
    static void Push(Action func, std::string_view key = {});
    static void Prepend(Action func, std::string_view key = {});
    static void Next(std::string_view key = {});
    static void Clear(std::string_view key = {});
    static void Clear(const Model& model);

    static bool Exists(std::string_view key = {});
    static void Reset();

private:
    static std::string KeyOf(std::string_view key);
    static Model Find(std::string_view key);

    static inline std::map<std::string, Model, std::less<>> _dicStream;
    static inline int _sign = 0;
};
