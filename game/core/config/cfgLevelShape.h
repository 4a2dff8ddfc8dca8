#pragma once

#include "game/core/config/ConfigRow.h"

#include <cstdint>
#include <string>

// A vector of three floats, written as {"x": .., "y": .., "z": ..}.
struct cfgVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    template <class R>
    static void Fields(R& r, cfgVector3& v) {
        r.Field("x", v.x);
        r.Field("y", v.y);
        r.Field("z", v.z);
    }
};

// A board shape of "Json/cfgLevelShape" (keyed by integer); read only through
// cfgLevelShapeConfig.
struct cfgLevelShape {
    std::int32_t LevelType = 0;
    std::string ShapeTemplate;
    std::int32_t ModelNumber = 0;
    cfgVector3 InitialAngle;

    template <class R>
    static void Fields(R& r, cfgLevelShape& row) {
        r.Field("LevelType", row.LevelType);
        r.Field("ShapeTemplate", row.ShapeTemplate);
        r.Field("ModelNumber", row.ModelNumber);
        r.Field("InitialAngle", row.InitialAngle);
    }
};

template <> struct pk::JsonFields<cfgVector3> : ConfigRowJson<cfgVector3> {};
template <> struct pk::JsonFields<cfgLevelShape> : ConfigRowJson<cfgLevelShape> {};
