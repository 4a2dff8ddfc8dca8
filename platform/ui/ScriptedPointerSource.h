#pragma once

#include "platform/engine/PhaseHooks.h"
#include "platform/ui/EventSystem.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

class Engine;

// A pointer script: one step a line, blank lines and lines from '#' ignored.
//   down ID X Y     a pointer goes down at screen pixel (X, Y), origin
//   move ID X Y     bottom-left, y up; ID is "mouse" or a touch number
//   up ID X Y       from 0
//   cancel ID
//   frames N        the steps after it come N frames later (N at least 1)
// Steps before the first "frames" come in the first frame.
struct PointerScript {
    struct Step {
        bool isFrames = false;
        PointerInput input;
        int frames = 0;
    };
    std::vector<Step> steps;

    // Nothing, with the error (naming the line) in `error`, when a line is malformed.
    static std::optional<PointerScript> Parse(std::string_view text, std::string& error);
    static std::optional<PointerScript> Load(const std::filesystem::path& file, std::string& error);
};

// Feeds a script to the event system in the platform-events phase, frame by frame.
class ScriptedPointerSource {
public:
    ScriptedPointerSource(Engine& engine, EventSystem& events, PointerScript script);
    ~ScriptedPointerSource();
    ScriptedPointerSource(const ScriptedPointerSource&) = delete;
    ScriptedPointerSource& operator=(const ScriptedPointerSource&) = delete;

    // Every step has been posted.
    bool Finished() const { return _next >= _script.steps.size() && _wait == 0; }

private:
    void Feed();

    Engine& _engine;
    EventSystem& _events;
    PointerScript _script;
    std::size_t _next = 0;
    int _wait = 0;
    HookId _hook = 0;
};

} // namespace pk
