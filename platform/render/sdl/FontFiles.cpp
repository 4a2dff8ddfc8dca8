/*
 * Shares one in-memory copy of a font file among its users. Read hands out shared ownership but
 * remembers only a weak reference, so the bytes go with their last holder and a later Read returns
 * to the disk. Open builds a font over such bytes without copying them.
 */
#include "platform/render/sdl/FontFiles.h"

#include "platform/storage/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace pk {
namespace {
// Font files larger than this are refused: no font the game ships comes near.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

struct Shared {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<const std::string>, std::less<>> files;
    std::size_t diskReads = 0;
};

Shared& State() {
    static Shared shared;
    return shared;
}
} // namespace

FontFiles::Bytes FontFiles::Read(const std::string& file, std::string& error) {
    Shared& s = State();
    // Held through the disk read, so a second thread wanting the same file waits and can take the
    // first one's copy.
    const std::lock_guard lock(s.mutex);
    if (auto it = s.files.find(file); it != s.files.end())
        if (Bytes held = it->second.lock()) return held;
    // Counts attempts, failed ones included.
    ++s.diskReads;
    std::string text;
    try {
        text = ReadWholeFile(file, kMaxFontBytes);
    } catch (const FileReadError& e) {
        error = e.what();
        return nullptr;
    }
    auto bytes = std::make_shared<const std::string>(std::move(text));
    s.files[file] = bytes;
    return bytes;
}

TTF_Font* FontFiles::Open(const Bytes& bytes, int pixelSize, std::string& error) {
    // The upper limit is there because SDL takes the size as an int.
    if (!bytes || bytes->size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "no font data";
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL_ttf close the source itself, on failure as well.
    TTF_Font* font = source != nullptr ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (font == nullptr) error = source != nullptr ? TTF_GetError() : SDL_GetError();
    return font;
}

std::size_t FontFiles::DiskReads() {
    Shared& s = State();
    const std::lock_guard lock(s.mutex);
    return s.diskReads;
}

} // namespace pk
