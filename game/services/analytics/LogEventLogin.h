#pragma once

#include <functional>
#include <string>

// The launch bookkeeping: open count, play days and the new-day action, the
// login events and the user properties of the launch.
class LogEventLogin {
public:
    // Run once per launch after the stored data has been read; newDayAction
    // runs on the first launch of a calendar day (UTC).
    static void Init(std::function<void()> newDayAction = nullptr);

    // The UTC date as the number stored in Track.LastLoginDay (20261226):
    // comparing it compares the whole date, so a year later is a new day.
    static int DayNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }
    // The app version the launch reports.
    static std::string AppVersion();
};
