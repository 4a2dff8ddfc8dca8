/*
 * Holds one process-wide optional size, unset until SetSize gives one.
 */
#include "platform/device/SafeArea.h"

namespace pk::SafeArea {

namespace {
std::optional<Vector2> g_size;
}

std::optional<Vector2> Size() { return g_size; }
void SetSize(std::optional<Vector2> size) { g_size = size; }

} // namespace pk::SafeArea
