#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A keyed stopwatch in whole seconds. It counts real time (the clock's time
// since start-up, so changes of the wall clock do not count) and keeps the
// fractions, so frequent updates lose nothing; nTime is the whole seconds.
class TriggerTimerModel {
public:
    std::string key;
    int nTime = 0;            // whole seconds counted
    double dateTime = 0;      // the clock's real time it counts from
    bool bEnd = false;        // stopped

    // Adds the time since dateTime (unless stopped or paused) and moves dateTime to now.
    int Update(double now);

private:
    friend class TimeStatistics;
    double _seconds = 0;  // counted, with fractions
    bool _paused = false;
};

// Keyed stopwatches that stop counting while the application is paused.
// An empty key in Create makes an automatic key ("1", "2", ...); every other
// operation reads an empty key as the latest automatic one. Main thread only.
class TimeStatistics {
public:
    using Model = std::shared_ptr<TriggerTimerModel>;

    // Gets or makes the stopwatch and starts it from zero, now.
    static Model Create(std::string_view key = {});
    // 0 when there is no such stopwatch.
    static int UpdateTime(std::string_view key = {});
    static int GetTime(std::string_view key = {});
    static int EndTime(std::string_view key = {});
    static void Clear(std::string_view key = {});
    static void Clear(const Model& model);

    // Pausing brings every stopwatch up to date and stops it; resuming
    // counts on from now, so the paused time is left out.
    static void OnSetPause(bool bPause);

    static bool Exists(std::string_view key = {});
    // Forgets every stopwatch and the automatic keys (between tests).
    static void Reset();

private:
    static std::string KeyOf(std::string_view key);
    static TriggerTimerModel* Find(std::string_view key);
    static double Now();

    static inline std::optional<std::map<std::string, Model, std::less<>>> _dicStream;
    static inline int _sign = 0;
    static inline bool _paused = false;
};
