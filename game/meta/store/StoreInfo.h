#pragma once

#include "game/core/config/cfgStores.h"

#include <cstdint>
#include <vector>

// The kinds of rows the store list shows; each has its own row template.
enum class StoreItemType : std::int32_t { Big = 0, Ad = 1, Money = 2, Prop = 3, Restore = 4 };

// One row of the store list: its kind and the table rows it sells (one for
// Big, Ad and Prop, one to three for Money, none for Restore).
struct StoreInfo {
    StoreItemType Type = StoreItemType::Restore;
    std::vector<const cfgStores*> Configs;
};
