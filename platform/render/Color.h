#pragma once

namespace pk {

// A colour with straight (not premultiplied) alpha, each channel 0-1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend constexpr bool operator==(Color, Color) = default;
    friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // What a sprite whose texture could not be loaded is drawn in.
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
};

} // namespace pk
