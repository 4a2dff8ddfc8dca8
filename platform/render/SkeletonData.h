#pragma once

#include "platform/render/Color.h"
#include "platform/render/Keyframes.h"
#include "platform/render/Vector2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pk {

// One drawn piece of a skeleton in its setup pose: a sprite of a size
// around a pivot, placed in the skeleton's space (world units, y up).
// Its colour is a palette entry, which skins set, times its own tint.
struct SkeletonPart {
    std::string name;
    std::string sprite;
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 scale{1, 1};
    std::int32_t palette = -1;  // index into the palette; -1: white
    Color tint = Color::White();
};

// What one animation does to one part. Keys hold absolute values that
// replace the setup pose; a part or property without keys keeps it. The
// sprite changes in steps (a flipbook).
struct PartTimeline {
    std::size_t part = 0;
    Keyframes<Vector2> position;
    Keyframes<float> rotation;
    Keyframes<Vector2> scale;
    Keyframes<float> alpha;  // multiplies the colour's alpha
    std::vector<std::pair<float, std::string>> sprite;  // by time, sorted
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // seconds; given, or the last key's time
    std::vector<PartTimeline> timelines;
};

// A colour for every palette entry.
struct SkeletonSkin {
    std::string name;
    std::vector<Color> palette;
};

// The shared, read-only data of a skeleton: parts in drawing order (first
// drawn first), the palette's entries with their default colours, skins
// (a palette per colour key) and named animations. Read from our own JSON
// format under assets/Skeletons/ (see README.md there).
class SkeletonData {
public:
    // Throws JsonMapError naming the file and the field at fault.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& text, const std::string& file);
    // A resource ("Skeletons/Skin1"); nullptr, with a logged error, when it
    // is missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);

    const std::vector<SkeletonPart>& Parts() const { return _parts; }
    const std::vector<std::string>& PaletteEntries() const { return _paletteNames; }
    const std::vector<Color>& DefaultPalette() const { return _defaultPalette; }
    const std::vector<SkeletonSkin>& Skins() const { return _skins; }
    const std::vector<SkeletonAnimationData>& Animations() const { return _animations; }

    const SkeletonSkin* FindSkin(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

private:
    friend class SkeletonDataReader;
    std::vector<SkeletonPart> _parts;
    std::vector<std::string> _paletteNames;
    std::vector<Color> _defaultPalette;
    std::vector<SkeletonSkin> _skins;
    std::vector<SkeletonAnimationData> _animations;
};

// "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);

} // namespace pk
