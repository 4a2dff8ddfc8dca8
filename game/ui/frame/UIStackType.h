#pragma once

#include <cstdint>

// What the UI list does to a listed node when another is pushed above it or
// removed from above it.
enum class UIStackType : std::int32_t {
    None = 0,
    Show = 1,
    Hide = 2,
    Open = 3,
    Close = 4,
    Destroy = 5,
};
