#include "platform/ui/Shadow.h"

namespace pk {

// Uses each sign combination of the distance, so either sign gives the same ring.
EffectOffsets Outline::Offsets() const {
    const Vector2 d = EffectDistance();
    return {{{{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}}}, 4};
}

} // namespace pk
