#pragma once

#include "app/ProgramOptions.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace pk {
class Clock;
class Engine;
class EventSystem;
class ManualClock;
class PrefStore;
class RenderBackend;
class RenderSystem;
class ScriptedPointerSource;
class SdlPointerSource;
class SdlWindow;
class TtfFontCache;
class TtfTextMeasurer;
class TweenManager;
class UiSystem;
} // namespace pk

namespace plonkit {

class NativeLayer;

// The desktop program: the engine and its platform systems, wired for a
// window or for a headless run, and the frame loop until the run ends.
class Program {
public:
    explicit Program(ProgramOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit code: 0 done, 1 the machine let the run down, 2 bad input.
    int Run();

    const std::filesystem::path& DataFolder() const { return _dataFolder; }

private:
    // Why the loop was asked to stop; a quit with no reason set came from a signal.
    enum class End { None, Script, WindowClosed };

    int Prepare();  // -1 when the run can go ahead
    bool PrepareGame();  // false when the game cannot be set up
    int PrepareNative();  // -1 when the native layer is up
    bool OpenWindow();
    void WireScreenshot();
    void WireEnd();
    std::int64_t Loop();
    int Report(std::int64_t ran) const;

    ProgramOptions _options;
    std::filesystem::path _dataFolder;
    End _end = End::None;
    bool _screenshotWritten = false;

    // Declared in the order they depend on one another, so they go in reverse.
    std::unique_ptr<pk::PrefStore> _prefs;
    std::unique_ptr<pk::Clock> _clock;
    pk::ManualClock* _manualClock = nullptr;  // _clock, for a scripted run
    std::unique_ptr<pk::Engine> _engine;
    std::unique_ptr<pk::TweenManager> _tweens;
    std::unique_ptr<pk::SdlWindow> _window;
    std::unique_ptr<pk::TtfFontCache> _fonts;
    std::unique_ptr<pk::TtfTextMeasurer> _measurer;
    std::unique_ptr<pk::RenderBackend> _backend;
    std::unique_ptr<pk::RenderSystem> _render;
    std::unique_ptr<pk::UiSystem> _ui;
    std::unique_ptr<pk::EventSystem> _events;
    std::unique_ptr<pk::SdlPointerSource> _pointer;
    std::unique_ptr<pk::ScriptedPointerSource> _script;
    // The simulated Java side and the services on it; gone before the engine.
    std::unique_ptr<NativeLayer> _native;
};

} // namespace plonkit
