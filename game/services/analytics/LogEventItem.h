#pragma once

#include "game/player/PropID.h"

#include <cstdint>
#include <string_view>

// Turns every counted change of the bag into user properties and item or
// coin events. Installed once per launch; it survives scene changes.
class LogEventItem {
public:
    static void Init();
    static void TrackUpdateItem(PropID id, std::int32_t oldCount, std::int32_t nowCount, std::string_view s_place);
    static void ItemBuy(PropID id, std::int32_t count);

private:
    static inline bool _installed = false;
};
