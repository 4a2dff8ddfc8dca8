#pragma once

#include "platform/render/Color.h"

#include <string_view>

namespace ColorExtend {

// An HTML colour text: "#" and 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA,
// RRGGBB, RRGGBBAA), or one of the basic colour names (red, cyan, blue,
// darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey,
// black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta),
// case ignored. White when the text cannot be read.
pk::Color ToColor(std::string_view str);

} // namespace ColorExtend
