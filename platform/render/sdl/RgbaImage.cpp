/*
 * Holds an image as one tightly packed block of RGBA bytes and moves it to and from PNG through
 * SDL surfaces. ReadPng decodes a file, converts it to this byte order and copies it row by row.
 * WritePng lays a surface over the image's own bytes, saves it to a partial file and renames that.
 * Both first need the SDL_image functions from ImageLibrary and report failures in the log.
 */
#include "platform/render/sdl/RgbaImage.h"

#include "platform/engine/Log.h"
#include "platform/render/sdl/ImageLibrary.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pk {
namespace {
// Lets SurfacePtr free a surface on every way out of the functions below.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
} // namespace

RgbaImage::RgbaImage(int width, int height) : _width(width), _height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("image size below 0");
    // Widened before multiplying, as 30000 * 30000 * 4 would overflow an int. New bytes are 0, so
    // a fresh image is transparent black.
    _bytes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}

RgbaImage::Pixel RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) throw std::out_of_range("pixel outside the image");
    // In an image 10 wide, the pixel at (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return {_bytes[i], _bytes[i + 1], _bytes[i + 2], _bytes[i + 3]};
}

std::optional<RgbaImage> RgbaImage::ReadPng(const std::filesystem::path& file) {
    std::string missing;
    const ImageLibrary* images = ImageLibrary::Open(missing);
    if (!images) {
        Log::Error("image: cannot read " + file.string() + ": " + missing);
        return std::nullopt;
    }
    SurfacePtr loaded(images->Load(file.string().c_str()));
    if (!loaded) {
        Log::Error("image: cannot read " + file.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    // RGBA32 names the order of bytes in memory, red first, whatever the machine's endianness.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("image: cannot convert " + file.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    RgbaImage image(rgba->w, rgba->h);
    // Rows are copied one at a time because the surface's pitch may be larger than its width * 4,
    // while this image has no gaps.
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.Data() + row * static_cast<std::size_t>(y), static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
    return image;
}

bool RgbaImage::WritePng(const std::filesystem::path& file) const {
    // The surface borrows _bytes and does not free them. The cast only satisfies SDL's non-const
    // parameter, as saving just reads the pixels.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_bytes.data()), _width, _height, 32,
                                                          _width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error("image: cannot prepare " + file.string() + ": " + SDL_GetError());
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    std::filesystem::path partial = file;
    partial += ".part";
    std::string missing;
    const ImageLibrary* images = ImageLibrary::Open(missing);
    if (!images) {
        Log::Error("image: cannot write " + file.string() + ": " + missing);
        return false;
    }
    // SDL_image returns 0 on success; after a failure, whatever was written of the partial file is
    // removed.
    if (images->SavePNG(surface.get(), partial.string().c_str()) != 0) {
        Log::Error("image: cannot write " + file.string() + ": " + SDL_GetError());
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        Log::Error("image: cannot write " + file.string() + ": " + ec.message());
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

} // namespace pk
