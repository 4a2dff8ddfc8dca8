#pragma once

#include "platform/render/Vector2.h"

#include <optional>

namespace pk {

// The part of the screen no notch, rounded corner or system bar covers, in
// screen pixels. A desktop window has no unsafe band: until a device layer
// (or a test) sets a size, there is none and the whole screen is safe.
namespace SafeArea {
std::optional<Vector2> Size();
void SetSize(std::optional<Vector2> size);
// The safe size on a screen of that size.
inline Vector2 SizeOn(Vector2 screen) { return Size().value_or(screen); }
} // namespace SafeArea

} // namespace pk
