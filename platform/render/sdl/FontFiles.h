#pragma once

#include <cstddef>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace pk {

// The bytes of font files, read once while anyone holds them: every size of
// a font, in the text renderer and the layout's measurer alike, opens from
// the same copy in memory instead of reading the file again.
class FontFiles {
public:
    using Bytes = std::shared_ptr<const std::string>;

    // nullptr, with the reason in error, when the file cannot be read.
    static Bytes Read(const std::string& file, std::string& error);
    // The font at a whole pixel size over bytes the caller keeps alive for
    // as long as the font is open; nullptr with SDL_ttf's reason in error.
    static TTF_Font* Open(const Bytes& bytes, int pixelSize, std::string& error);
    // Reads of font files from disk so far in this process.
    static std::size_t DiskReads();
};

} // namespace pk
