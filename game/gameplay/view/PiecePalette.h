#pragma once

#include "platform/render/Color.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Ornix::GamePlay {

// The plain pieces' colours ("Json/Other/PiecePalette"): a colour per colour
// text of the level files, and the colours of saws, wheels and locks. Read
// once; a missing or broken file is logged and leaves the built-in greys.
class PiecePalette {
public:
    static constexpr std::string_view Path = "Json/Other/PiecePalette";

    static const PiecePalette& Get();
    static PiecePalette FromText(const std::optional<std::string>& text);
    // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static bool ParseHex(std::string_view text, pk::Color& out);

    pk::Color ColorOf(std::string_view colorText) const;

    pk::Color fallback{0.5f, 0.55f, 0.55f, 1};
    pk::Color special{0.96f, 0.72f, 0, 1};
    pk::Color saw{0.84f, 0.85f, 0.86f, 1};
    pk::Color sawTile{0.29f, 0.33f, 0.41f, 1};
    pk::Color wheel{0.93f, 0.94f, 0.95f, 1};
    pk::Color wheelTile{0.2f, 0.29f, 0.37f, 1};
    pk::Color wheelArm{0.74f, 0.76f, 0.78f, 1};
    pk::Color lock{0.17f, 0.24f, 0.31f, 1};
    pk::Color lockText = pk::Color::White();
    pk::Color glyph = pk::Color::White();

private:
    std::map<std::string, pk::Color, std::less<>> _colors;
};

} // namespace Ornix::GamePlay
