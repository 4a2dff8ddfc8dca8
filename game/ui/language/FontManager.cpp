/*
 * Turns the configured font names into paths registered with the UI's font table. Load reads the
 * built-in table once, looks up each name in it and stores one slot per name, which GetFont then
 * reads by index. A missing or unusable table is logged and leaves every slot empty.
 */
#include "game/ui/language/FontManager.h"

#include "game/core/config/ConfigFile.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/ui/FontTable.h"

#include <exception>

namespace {

// Entries of the wrong shape are passed over, and the first one with a matching path wins.
const nlohmann::json* FindEntry(const nlohmann::json& table, const std::string& path) {
    const auto fonts = table.is_object() ? table.find("fonts") : table.end();
    if (fonts == table.end() || !fonts->is_array()) return nullptr;
    for (const auto& font : *fonts) {
        const auto p = font.is_object() ? font.find("path") : font.end();
        if (p != font.end() && p->is_string() && p->get_ref<const std::string&>() == path) return &font;
    }
    return nullptr;
}

// An empty file name counts as a missing one.
std::optional<std::string> FileOf(const nlohmann::json& entry, const char* field) {
    const auto f = entry.find(field);
    if (f == entry.end() || !f->is_string() || f->get_ref<const std::string&>().empty()) return std::nullopt;
    return f->get<std::string>();
}

} // namespace

void FontManager::Load() {
    _fonts.clear();
    nlohmann::json table;
    const std::string name(TablePath);
    if (auto text = pk::Resources::LoadText(TablePath)) {
        try {
            table = ConfigFile::Parse(*text, name);
        } catch (const std::exception& e) {
            pk::Log::Error(std::string("FontManager: ") + e.what());
        }
    } else {
        pk::Log::Error("FontManager: no built-in font table " + name);
    }
    for (const std::string& font : fontNames) {
        const std::string path = std::string(Folder) + font;
        const nlohmann::json* entry = FindEntry(table, path);
        const auto regular = entry ? FileOf(*entry, "regular") : std::nullopt;
        if (!regular) {
            pk::Log::Error("FontManager: no font at " + path + " in " + name);
            // The empty slot keeps indices in step with fontNames: if the first of two fonts is
            // missing, GetFont(0) gives none and GetFont(1) still gives the second.
            _fonts.emplace_back();
            continue;
        }
        // Without a bold file, the regular one serves for both weights.
        pk::FontTable::Current().Add(path, *regular, FileOf(*entry, "bold").value_or(*regular));
        _fonts.emplace_back(path);
    }
}

std::optional<std::string> FontManager::GetFont(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _fonts.size()) return std::nullopt;
    return _fonts[static_cast<std::size_t>(index)];
}
