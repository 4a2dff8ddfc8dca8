#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace pk {

// Open fonts by file and whole pixel size, for measuring and drawing. Starts
// SDL_ttf while it lives. A file that cannot be opened is logged once and
// stays missing.
class TtfFontCache {
public:
    TtfFontCache();
    ~TtfFontCache();
    TtfFontCache(const TtfFontCache&) = delete;
    TtfFontCache& operator=(const TtfFontCache&) = delete;

    bool Ready() const { return _ready; }
    // nullptr when the font cannot be opened.
    TTF_Font* Get(const std::string& file, int pixelSize);

private:
    bool _ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<std::string, bool> _missing;
    // What the open fonts read from: each file once, shared with the text renderer.
    std::map<std::string, std::shared_ptr<const std::string>> _bytes;
};

} // namespace pk
