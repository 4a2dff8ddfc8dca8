#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Ornix::GamePlay {

// One colour of a skin: its key (the skeleton's skin name) and the colour of
// its trails and bursts.
struct PieceSkinColor {
    std::string key;
    std::string trailColor;
};

// What the piece views need of the current skin: its id, its template and
// its colours in table order, and the colour the level is drawn in.
struct PieceSkin {
    std::int32_t id = 0;
    std::string templatePath;
    std::vector<PieceSkinColor> colors;
    std::string levelColor;

    const PieceSkinColor* Find(const std::string& key) const;
};

// The current skin, read where the skin rules keep it. A current skin with no
// detail row falls back to the default skin, then to the first row; no row
// at all gives an empty record (no template).
PieceSkin CurrentPieceSkin();

} // namespace Ornix::GamePlay
