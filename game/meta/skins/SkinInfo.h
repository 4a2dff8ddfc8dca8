#pragma once

#include "game/core/config/cfgSkinColor.h"
#include "game/core/config/cfgSkinDetail.h"
#include "game/core/data/OrderedMap.h"

#include <cstdint>
#include <string>

// One skin of the catalogue, copied by value: its table row and its colours
// by colour key, in the order of the colour table.
struct SkinInfo {
    using ColorMap = Tolvane::DataCenter::OrderedMap<std::string, cfgSkinColor>;

    std::int32_t ID = 0;
    cfgSkinDetail Config;
    ColorMap ColorList;
};
