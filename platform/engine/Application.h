#pragma once

namespace pk {

// Process-wide settings a phone app makes once at start-up. The program's
// frame loop and its window read them; nothing else does.
class Application {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kDefaultFrameRate = 60;

    // Frames a second the loop paces itself to; 0 or less: the default.
    static int TargetFrameRate() { return _targetFrameRate > 0 ? _targetFrameRate : kDefaultFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // Seconds without input before the screen may dim; kNeverSleep keeps it on.
    static int SleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int seconds) { _sleepTimeout = seconds; }

private:
    static inline int _targetFrameRate = 0;
    static inline int _sleepTimeout = kNeverSleep;
};

} // namespace pk
