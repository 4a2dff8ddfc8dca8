#pragma once

#include "platform/render/Vector2.h"

#include <optional>
#include <string_view>

namespace pk {

// The native size, in pixels, of a sprite resource ("Sprites/cell"): the
// width and height an SVG declares, or a PNG's header. Read once per path;
// nothing when the sprite is missing or declares no size.
std::optional<Vector2> SpriteNativeSize(std::string_view path);

} // namespace pk
