#pragma once

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Lines of "tag.Event" in the order the engine called them.
struct EventLog {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

// Records every engine call; `actions` runs extra work inside a callback.
class Recorder : public pk::Component {
public:
    Recorder(EventLog& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    std::map<std::string, std::function<void()>> actions;

    pk::RoutineHandle Run(pk::Routine r) { return StartCoroutine(std::move(r)); }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool p) override { Record(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Record(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& event) {
        _log.Add(_tag + "." + event);
        if (auto it = actions.find(event); it != actions.end()) {
            auto action = it->second;  // the action may replace itself
            action();
        }
    }
    EventLog& _log;
    std::string _tag;
};

// A headless engine on a virtual clock; frames advance it by `step` seconds.
class EngineFixture : public ::testing::Test {
protected:
    void Frame(double step = 0.25) {
        clock.Advance(step);
        engine.Frame();
    }
    Recorder& AddRecorder(pk::SceneObject& object, const std::string& tag) {
        return object.AddComponent<Recorder>(log, tag);
    }

    // Declared so that the engine goes first: its teardown still records.
    pk::ManualClock clock;
    EventLog log;
    pk::Engine engine{clock};
};
