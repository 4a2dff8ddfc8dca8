/*
 * Holds one row of skin colour data as plain members and lists them, each under its table key, for
 * a visitor to read or fill.
 */
#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// One colour of a skin (keyed by row id).
struct cfgSkinColor {
    std::int32_t SkinID = 0;
    std::string SkinIndex;
    std::string trailColor;

    template <class R>
    static void Fields(R& r, cfgSkinColor& row) {
        r.Field("SkinID", row.SkinID);
        r.Field("SkinIndex", row.SkinIndex);
        r.Field("trailColor", row.trailColor);
    }
};

template <> struct pk::JsonFields<cfgSkinColor> : ConfigRowJson<cfgSkinColor> {};
