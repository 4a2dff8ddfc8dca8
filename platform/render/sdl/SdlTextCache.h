#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace pk {

// Rendered strings of one renderer, white on clear so that one texture
// serves every colour, by (font file, pixel size, text). Least recently used
// strings go first once there are more than kMaxStrings of them or more
// than kMaxPixels in all, or once not drawn for kIdleFrames frames; open
// fonts are bounded like the strings. A font file
// that cannot be opened is logged once and its texts are left out.
class SdlTextCache {
public:
    static constexpr std::size_t kMaxStrings = 512;
    static constexpr std::size_t kMaxPixels = 4u << 20;  // 16 MiB of RGBA
    static constexpr std::size_t kMaxFonts = 16;
    static constexpr int kMaxPixelSize = 512;
    static constexpr std::uint64_t kIdleFrames = 600;  // ten seconds at 60 frames a second

    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Lives until the next Get; nullptr when nothing can be drawn (no font,
    // empty text, a text that does not render).
    const Text* Get(const std::string& fontFile, float pixelSize, std::string_view text);
    // The whole pixel size a run is rendered at; sizes above kMaxPixelSize
    // are rendered at that and drawn enlarged.
    static int RenderedSize(float pixelSize);
    // Counts a drawn frame; lets go of the strings idle for kIdleFrames.
    void EndFrame();

    std::size_t Renders() const { return _renders; }
    std::size_t CachedStrings() const { return _strings.size(); }

private:
    struct Cached {
        std::string key;
        Text text;
        std::uint64_t lastUse = 0;  // frame number of the last Get
    };
    struct Font {
        TTF_Font* font = nullptr;
        std::shared_ptr<const std::string> bytes;  // the font reads from these while open
        std::list<std::string>::iterator use;
    };

    TTF_Font* OpenFont(const std::string& fontFile, int size);
    void Evict();
    void DropOldest();

    SDL_Renderer* _renderer;
    bool _ready = false;
    std::list<Cached> _strings;  // most recently used first
    std::unordered_map<std::string, std::list<Cached>::iterator> _byKey;
    std::size_t _pixels = 0;
    std::list<std::string> _fontUse;  // most recently used first
    std::map<std::string, Font> _fonts;
    std::set<std::string, std::less<>> _badFonts;
    std::size_t _renders = 0;
    std::uint64_t _frame = 0;
    std::string _scratch;
};

} // namespace pk
