#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace pk {

// Rasterised images kept on disk between runs, so a start draws what an
// earlier one already rasterised without doing it again. An entry is found by
// the image file's content and the raster size; its name is derived from a
// hash of both, never from the image's path. Entries are written to a
// temporary file and renamed into place, and one that is damaged, truncated
// or was made for other content reads as missing, to be made again.
class RasterCache {
public:
    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
    };
    static constexpr int kMaxSide = 4096;

    explicit RasterCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // The pixels stored for this content at this raster size, if any.
    std::optional<Pixels> Load(std::string_view content, int raster) const;
    // Hands the stored pixels (rows from the top, 4 bytes a pixel) to use
    // without copying them; they live until use returns. False when there is
    // no good entry or use returns false.
    bool Use(std::string_view content, int raster,
             const std::function<bool(int width, int height, const std::uint8_t* rgba)>& use) const;
    // False, with one logged warning per cache, when the entry cannot be written;
    // the caller goes on with the pixels it has.
    bool Store(std::string_view content, int raster, const Pixels& pixels);

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path EntryFile(std::string_view content, int raster) const;

private:
    std::filesystem::path _folder;
    bool _warned = false;
};

} // namespace pk
