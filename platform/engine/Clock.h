#pragma once

#include <chrono>
#include <cstdint>

namespace pk {

// A broken-down wall time.
struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;   // 0 = Sunday
    int dayOfYear = 1;   // 1-366
};

using WallClock = std::chrono::system_clock;

// Time as the game sees it. The frame loop calls BeginFrame once per frame;
// between frames every reading stays fixed, so one frame sees one time.
class Clock {
public:
    virtual ~Clock() = default;

    // Real seconds since start-up, counting time the device was suspended.
    double RealtimeSinceStartup() const { return SampleRealtime(); }
    // Real time at the start of the current frame.
    double FrameRealtime() const { return _frameRealtime; }
    // Scaled game time since start-up, advanced by DeltaTime each frame.
    double Time() const { return _time; }
    float DeltaTime() const { return static_cast<float>(_unscaledDelta * _timeScale); }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
    float TimeScale() const { return static_cast<float>(_timeScale); }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    std::int64_t FrameCount() const { return _frameCount; }
    // Milliseconds since start-up, wrapping like a 32-bit tick counter.
    std::int32_t TickCount() const;

    WallClock::time_point UtcNow() const { return SampleWall(); }
    DateTime UtcDate() const;
    DateTime LocalDate() const;
    // Offset of local time from UTC at the current wall time, in seconds.
    virtual std::int64_t LocalOffsetSeconds() const = 0;
    // Offset in force at a given Unix second (daylight saving and past rule
    // changes included), for converting a date other than now.
    virtual std::int64_t LocalOffsetSecondsAt(std::int64_t unixSeconds) const = 0;

    void BeginFrame();

    // The clock the running program reads; a system clock unless replaced.
    static Clock& Current();
    static void SetCurrent(Clock* clock);  // nullptr restores the system clock

    static DateTime Breakdown(WallClock::time_point t, std::int64_t offsetSeconds);
    // The same from Unix milliseconds, for the whole civil range: the wall
    // clock's own time point covers only about 1678 to 2261.
    static DateTime BreakdownMilliseconds(std::int64_t unixMilliseconds, std::int64_t offsetSeconds);

protected:
    virtual double SampleRealtime() const = 0;
    virtual WallClock::time_point SampleWall() const = 0;

private:
    double _frameRealtime = 0;
    double _time = 0;
    double _unscaledDelta = 0;
    double _timeScale = 1;
    std::int64_t _frameCount = 0;
    bool _started = false;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    std::int64_t LocalOffsetSeconds() const override;
    // From the C library's time-zone rules (TZ).
    std::int64_t LocalOffsetSecondsAt(std::int64_t unixSeconds) const override;

protected:
    double SampleRealtime() const override;
    WallClock::time_point SampleWall() const override;

private:
    double _start;
};

// A clock that moves only when told; wall time moves with it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(WallClock::time_point wallAtStart = WallClock::time_point{},
                         std::int64_t localOffsetSeconds = 0)
        : _wallAtStart(wallAtStart), _offset(localOffsetSeconds) {}

    void Advance(double seconds) { _realtime += seconds; }
    void SetRealtime(double seconds) { _realtime = seconds; }
    void SetWall(WallClock::time_point wall) { _wallAtStart = wall - ToDuration(_realtime); }
    void SetLocalOffsetSeconds(std::int64_t offset) { _offset = offset; }
    std::int64_t LocalOffsetSeconds() const override { return _offset; }
    // A fixed zone: the same offset on every date.
    std::int64_t LocalOffsetSecondsAt(std::int64_t) const override { return _offset; }

protected:
    double SampleRealtime() const override { return _realtime; }
    WallClock::time_point SampleWall() const override { return _wallAtStart + ToDuration(_realtime); }

private:
    static WallClock::duration ToDuration(double s) {
        return std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(s));
    }
    double _realtime = 0;
    WallClock::time_point _wallAtStart;
    std::int64_t _offset;
};

} // namespace pk
