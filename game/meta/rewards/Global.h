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
};
