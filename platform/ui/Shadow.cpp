#include "platform/ui/Shadow.h"

namespace pk {

std::vector<Vector2> Outline::Offsets() const {
    const Vector2 d = EffectDistance();
    return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

} // namespace pk
