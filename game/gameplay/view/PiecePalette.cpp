/*
 * Turns the palette JSON into colours. FromText starts from the built-in values and overwrites a
 * field only where its key holds a readable colour, so a bad entry costs just that entry. Get
 * loads the file on first use and keeps the result for the rest of the run; ColorOf then looks up
 * a colour text and gives the fallback for an unknown one.
 */
#include "game/gameplay/view/PiecePalette.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <nlohmann/json.hpp>

namespace Ornix::GamePlay {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

PiecePalette PiecePalette::FromText(const std::optional<std::string>& text) {
    PiecePalette palette;
    const std::string name = std::string(PiecePalette::Path) + ".json";
    if (!text) {
        pk::Log::Error("piece palette: no " + name + "; pieces are drawn grey");
        return palette;
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object, so the
    // next check covers both cases.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        pk::Log::Error("piece palette: " + name + " does not parse; pieces are drawn grey");
        return palette;
    }
    auto read = [&](const char* key, pk::Color& field) {
        const auto found = j.find(key);
        // A missing key is accepted silently; only a present but unreadable value is logged.
        if (found == j.end()) return;
        if (!found->is_string() || !PiecePalette::ParseHex(found->get<std::string>(), field))
            pk::Log::Error("piece palette: " + name + ": \"" + key + "\" is not a colour \"#RRGGBB\"");
    };
    read("fallback", palette.fallback);
    read("special", palette.special);
    read("saw", palette.saw);
    read("sawTile", palette.sawTile);
    read("wheel", palette.wheel);
    read("wheelTile", palette.wheelTile);
    read("wheelArm", palette.wheelArm);
    read("lock", palette.lock);
    read("lockText", palette.lockText);
    read("glyph", palette.glyph);
    if (const auto colors = j.find("colors"); colors != j.end() && colors->is_object()) {
        for (const auto& [key, value] : colors->items()) {
            pk::Color c;
            if (value.is_string() && PiecePalette::ParseHex(value.get<std::string>(), c))
                palette._colors.emplace(key, c);
            else
                pk::Log::Error("piece palette: " + name + ": colour \"" + key + "\" is not \"#RRGGBB\"");
        }
    }
    return palette;
}

const PiecePalette& PiecePalette::Get() {
    static const PiecePalette palette = FromText(pk::Resources::LoadText(Path));
    return palette;
}

bool PiecePalette::ParseHex(std::string_view text, pk::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // Each step reads one pair after the '#': "#FF8000" gives 255, 128 and 0, so 1, about 0.5 and
    // 0, and alpha keeps its 1 unless a fourth pair follows.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        // Both digits are checked, since a pair of 1 and -1 would add up to a plausible 15.
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

pk::Color PiecePalette::ColorOf(std::string_view colorText) const {
    const auto found = _colors.find(colorText);
    return found == _colors.end() ? fallback : found->second;
}

} // namespace Ornix::GamePlay
