/*
 * Shared ground for the device tests: a temporary folder, readers for text and JSON-lines files,
 * and a fixture that runs an engine on a clock set by hand. Receivers made through the fixture
 * append what they get to one trail in order of arrival. A test therefore posts messages, steps
 * the engine with FrameAt and compares the trail.
 */
#pragma once

#include "platform/device/NativeBridge.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// A fresh folder per test, removed afterwards.
inline std::filesystem::path TestFolder() {
    // The current test info is null outside a running test, so this must be called from a test or
    // its fixture, not from a global initialiser.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes that run side by side out of each other's folders.
    auto folder = std::filesystem::temp_directory_path() /
                  ("plonkit-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string FileText(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line of a JSON-lines file; a line that does not parse fails the test.
inline std::vector<nlohmann::json> JsonLinesOf(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // The last argument turns off exceptions, so a bad line comes back as a discarded value.
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        // A discarded value is stored as well, which keeps each index equal to its line in the
        // file.
        lines.push_back(j);
    }
    return lines;
}

// Records what reaches a named persistent object, and the focus and pause
// events the engine delivers to it.
class ReceiverProbe : public pk::NativeReceiver {
public:
    explicit ReceiverProbe(std::vector<std::string>& trail, std::vector<std::string> known = {})
        : _trail(trail), _known(std::move(known)) {}
    bool OnNativeMessage(std::string_view method, const std::string& argument) override {
        // An empty list of known methods accepts every method; otherwise an unlisted one is
        // refused and leaves no trace in the trail.
        if (!_known.empty() && std::find(_known.begin(), _known.end(), method) == _known.end()) return false;
        _trail.push_back(std::string(method) + "(" + argument + ")");
        return true;
    }

protected:
    void OnApplicationFocus(bool focused) override { _trail.push_back(focused ? "focus" : "unfocus"); }
    void OnApplicationPause(bool paused) override { _trail.push_back(paused ? "pause" : "resume"); }

private:
    std::vector<std::string>& _trail;
    std::vector<std::string> _known;
};

class DeviceFixture : public ::testing::Test {
protected:
    // Members of a derived fixture are already destroyed when this runs, so a bridge held there is
    // gone before its log folder is removed.
    ~DeviceFixture() override { std::filesystem::remove_all(folder); }

    // One frame at real time `now`.
    void FrameAt(double now) {
        clock.SetRealtime(now);
        engine.Frame();
    }
    ReceiverProbe& Receiver(const std::string& name, std::vector<std::string> known = {}) {
        pk::SceneObject& object = engine.CreateObject(name);
        engine.DontDestroyOnLoad(object);
        return object.AddComponent<ReceiverProbe>(trail, std::move(known));
    }

    std::filesystem::path folder = TestFolder();
    pk::ManualClock clock;
    // The engine is built from the clock, so the clock has to stay declared above it.
    pk::Engine engine{clock};
    std::vector<std::string> trail;
};
