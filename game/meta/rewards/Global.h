#pragma once

#include "game/player/PropID.h"

#include <cstdint>
#include <string>

// What a reward cell shows for an item, shared by every screen that shows items.
class Global {
public:
    // Empty for 0; unlimited energy (minutes) as days, hours and minutes
    // ("1d1h", "1h30m", "1d"); "x" and the count for everything else.
    static std::string GetPropCountInfo(PropID type, std::int32_t value);
    // "Sprites/Props/Prop<id>"; empty (logged) when there is no such sprite.
    static std::string GetPropSprite(PropID type);

    // The day's count of special blocks collected back to 0 (a new day at login).
    static void RefreshCfgBy12Clock();
    // The home screen's check: once the local date has moved past the tracked
    // day, the count is reset and today becomes the tracked day.
    static void CheckRefreshCfgBy12Clock();
    // Seconds until the next local midnight while the tracked day is today, else 0.
    static std::int64_t Get12ClockResidueTime();
};
