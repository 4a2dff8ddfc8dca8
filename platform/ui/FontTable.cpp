/*
 * Turns a font name and a weight into a file path and remembers each answer. Resolve looks in the
 * cache, then in the registered names, and asks Locate for the path. Add and SetSearchFolders
 * empty the cache because either can change an answer; a font file that appears on disk later goes
 * unnoticed until then.
 */
#include "platform/ui/FontTable.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <system_error>

namespace pk {

FontTable::FontTable() : _folders{std::filesystem::path(kDefaultFolder)} {
    Add("DejaVuSans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
    Add("DejaVuSansCondensed", "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf");
    Add("DejaVuSansMono", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf");
    Add("DejaVuSerif", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf");
}

FontTable& FontTable::Current() {
    static FontTable table;
    return table;
}

void FontTable::Add(std::string name, std::string regularFile, std::string boldFile) {
    _fonts[std::move(name)] = {std::move(regularFile), std::move(boldFile)};
    _resolved.clear();
}

void FontTable::SetSearchFolders(std::vector<std::filesystem::path> folders) {
    _folders = std::move(folders);
    _resolved.clear();
}

std::string FontTable::Locate(const std::string& file) const {
    std::error_code ec;
    const std::filesystem::path inAssets = Resources::Root() / "Fonts" / file;
    // An empty root would make the path relative to the working directory, so it is passed over.
    // The error code keeps an unreadable path from throwing; it counts as absent.
    if (!Resources::Root().empty() && std::filesystem::is_regular_file(inAssets, ec)) return inAssets.string();
    for (const auto& folder : _folders)
        if (std::filesystem::is_regular_file(folder / file, ec)) return (folder / file).string();
    return _folders.empty() ? file : (_folders.front() / file).string();
}

const std::string& FontTable::Resolve(std::string_view name, bool bold) {
    // Each weight is cached apart: bold "DejaVuSans" has the key "DejaVuSans\nb".
    std::string key = std::string(name) + (bold ? "\nb" : "\nr");
    if (auto it = _resolved.find(key); it != _resolved.end()) return it->second;
    auto font = _fonts.find(name);
    if (font == _fonts.end()) {
        if (!_warned[std::string(name)])
            Log::Error("ui: no font named \"" + std::string(name) + "\"; using " + std::string(kDefaultFont));
        _warned[std::string(name)] = true;
        font = _fonts.find(kDefaultFont);
    }
    std::string file = font == _fonts.end() ? std::string() : Locate(bold ? font->second.bold : font->second.regular);
    // Map nodes stay put, so the returned reference holds until Add or SetSearchFolders clears the
    // cache.
    return _resolved.emplace(std::move(key), std::move(file)).first->second;
}

} // namespace pk
