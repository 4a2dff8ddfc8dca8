/*
 * Describes one piece skin as plain members, which Fields lists under their table keys; the skin
 * id that keys the row is not a member, so a row alone can't tell which skin it is.
 */
#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>
#include <vector>

// A skin of the pieces (keyed by skin id).
struct cfgSkinDetail {
    std::string SkinFbxPath;
    std::string Name;
    std::string Icon;
    std::int32_t AdGet = 0;
    std::string Reward;  // reward list

    template <class R>
    static void Fields(R& r, cfgSkinDetail& row) {
        r.Field("SkinFbxPath", row.SkinFbxPath);
        r.Field("Name", row.Name);
        r.Field("Icon", row.Icon);
        r.Field("AdGet", row.AdGet);
        r.Field("Reward", row.Reward);
    }
};

template <> struct pk::JsonFields<cfgSkinDetail> : ConfigRowJson<cfgSkinDetail> {};
