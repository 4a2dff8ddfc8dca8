#pragma once

#include "game/core/util/DateTimeExtend.h"

#include "platform/engine/Clock.h"

namespace Tolvane::Time {

// The epoch readings that Unix seconds are measured against: the same wall
// reading on the UTC and on the local clock, not converted one to the other.
struct TimeUtil {
    static constexpr pk::DateTime ZeroUTC = DateTimeExtend::ZeroUTC;
    static constexpr pk::DateTime ZeroLocal = DateTimeExtend::ZeroLocal;
};

} // namespace Tolvane::Time
