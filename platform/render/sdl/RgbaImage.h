#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace pk {

// Pixels in memory, four bytes each (red, green, blue, alpha), rows from the
// top; read from and written to PNG files.
class RgbaImage {
public:
    using Pixel = std::array<std::uint8_t, 4>;

    RgbaImage() = default;
    RgbaImage(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // x from the left, y from the top; a point outside is a programming error.
    Pixel At(int x, int y) const;
    std::uint8_t* Data() { return _bytes.data(); }
    const std::uint8_t* Data() const { return _bytes.data(); }

    // Nothing, with a logged error, when the file is missing or no image.
    static std::optional<RgbaImage> ReadPng(const std::filesystem::path& file);
    // False, with a logged error, when the file could not be written.
    bool WritePng(const std::filesystem::path& file) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _bytes;
};

} // namespace pk
