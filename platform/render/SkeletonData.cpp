/*
 * Reads skeleton data from JSON text into an object that is handed out as const. Parse gives the
 * text to a reader that fills palette, parts, skins and animations in turn, resolving names to
 * indices on the way, and throws at the first field that does not fit. Load wraps this for assets
 * and turns each failure it catches into a logged error and nullptr. The indices are checked here
 * so that posing and drawing can use them directly.
 */
#include "platform/render/SkeletonData.h"

#include "platform/engine/Log.h"
#include "platform/storage/JsonMap.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace pk {

using Json = nlohmann::json;

// Takes "#RRGGBB" or "#RRGGBBAA", with digits in either case. Each pair of digits becomes a
// channel from 0 to 1, and alpha stays 1 when it is left out: "#FF8000" gives 1, about 0.502, 0
// and 1.
std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i * 2;
        auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // The end is checked as well as the error, because from_chars stops quietly at the first
        // character that is no digit: "1G" would otherwise pass as 1.
        if (error != std::errc{} || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Reads the format field by field, so that every error names where it is.
class SkeletonDataReader {
public:
    explicit SkeletonDataReader(std::string file) : _file(std::move(file)) {}

    // The order matters: parts and skins look up palette entries, and animations look up parts. An
    // error leaves by exception, so a caller gets complete data or none.
    std::shared_ptr<const SkeletonData> Read(const Json& root) {
        auto data = std::make_shared<SkeletonData>();
        Expect(root.is_object(), "", "expected an object");
        ReadPalette(root, *data);
        ReadParts(root, *data);
        ReadSkins(root, *data);
        ReadAnimations(root, *data);
        return data;
    }

private:
    // Gives messages such as "hero.json: field 'parts[0].name': missing". An empty place stands
    // for the document itself.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw JsonMapError(_file + ": field '" + (where.empty() ? std::string("(root)") : where) + "': " + what);
    }
    // The message is built by the caller even when the check passes, so its expression must be
    // valid in both cases.
    void Expect(bool ok, const std::string& where, const std::string& what) const {
        if (!ok) Fail(where, what);
    }

    // A field set to null counts as left out, so optional fields keep their defaults and required
    // ones are reported missing. The pointer leads into the parsed document and is good only while
    // that exists.
    const Json* Member(const Json& object, const char* name) const {
        auto it = object.find(name);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    float Number(const Json& j, const std::string& where) const {
        Expect(j.is_number(), where, "expected a number");
        const double d = j.get<double>();
        // Checked as a double before narrowing, since converting a value beyond float's range is
        // undefined; 1e300 is refused here.
        Expect(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()), where,
               "number out of range: " + j.dump());
        return static_cast<float>(d);
    }
    std::string Text(const Json& j, const std::string& where) const {
        Expect(j.is_string(), where, "expected a text");
        return j.get<std::string>();
    }
    Vector2 Pair(const Json& j, const std::string& where) const {
        // The length is checked before either element is read, so a list of one or three numbers
        // is an error rather than being cut or filled up.
        Expect(j.is_array() && j.size() == 2, where, "expected two numbers [x, y]");
        return {Number(j[0], where + "[0]"), Number(j[1], where + "[1]")};
    }
    Color Hex(const Json& j, const std::string& where) const {
        auto color = ParseHexColor(Text(j, where));
        Expect(color.has_value(), where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
        return *color;
    }

    void ReadPalette(const Json& root, SkeletonData& data) {
        const Json* palette = Member(root, "palette");
        if (palette == nullptr) return;
        Expect(palette->is_object(), "palette", "expected an object of colours");
        for (auto it = palette->begin(); it != palette->end(); ++it) {
            // Names and colours are two lists in step: the position of a name is the index of its
            // colour. The JSON object hands out its keys in sorted order, so "skin" written before
            // "hair" still gets index 1 and "hair" 0.
            data._paletteNames.push_back(it.key());
            data._defaultPalette.push_back(Hex(it.value(), "palette." + it.key()));
        }
    }

    // Returns -1 for an unknown name. Callers must check for it, because in a part -1 also means
    // that no palette entry is used.
    std::int32_t PaletteIndex(const SkeletonData& data, const std::string& name) const {
        auto it = std::find(data._paletteNames.begin(), data._paletteNames.end(), name);
        return it == data._paletteNames.end() ? -1 : static_cast<std::int32_t>(it - data._paletteNames.begin());
    }

    // The order of the list is kept, as it is both the drawing order and the index by which
    // timelines refer to a part.
    void ReadParts(const Json& root, SkeletonData& data) {
        const Json* parts = Member(root, "parts");
        Expect(parts != nullptr && parts->is_array() && !parts->empty(), "parts", "expected a list of at least one part");
        for (std::size_t i = 0; i < parts->size(); ++i) {
            const std::string where = "parts[" + std::to_string(i) + "]";
            const Json& j = (*parts)[i];
            Expect(j.is_object(), where, "expected an object");
            // Starts from the defaults of SkeletonPart; the optional fields below replace only
            // what the document gives.
            SkeletonPart part;
            const Json* name = Member(j, "name");
            Expect(name != nullptr, where + ".name", "missing");
            part.name = Text(*name, where + ".name");
            // Timelines find their part by name, so a second part of the same name could not be
            // reached.
            for (const auto& other : data._parts) Expect(other.name != part.name, where + ".name", "a second part named \"" + part.name + "\"");
            const Json* sprite = Member(j, "sprite");
            Expect(sprite != nullptr, where + ".sprite", "missing");
            part.sprite = Text(*sprite, where + ".sprite");
            Expect(!part.sprite.empty(), where + ".sprite", "empty");
            if (const Json* v = Member(j, "size")) part.size = Pair(*v, where + ".size");
            if (const Json* v = Member(j, "pivot")) part.pivot = Pair(*v, where + ".pivot");
            if (const Json* v = Member(j, "position")) part.position = Pair(*v, where + ".position");
            if (const Json* v = Member(j, "rotation")) part.rotation = Number(*v, where + ".rotation");
            if (const Json* v = Member(j, "scale")) part.scale = Pair(*v, where + ".scale");
            if (const Json* v = Member(j, "tint")) part.tint = Hex(*v, where + ".tint");
            if (const Json* v = Member(j, "color")) {
                const std::string entry = Text(*v, where + ".color");
                part.palette = PaletteIndex(data, entry);
                // Without this check a misspelt entry would stay at -1 and the part would be drawn
                // from white instead of a palette colour.
                Expect(part.palette >= 0, where + ".color", "no palette entry \"" + entry + "\"");
            }
            data._parts.push_back(std::move(part));
        }
    }

    void ReadSkins(const Json& root, SkeletonData& data) {
        const Json* skins = Member(root, "skins");
        if (skins == nullptr) return;
        Expect(skins->is_object(), "skins", "expected an object of skins");
        for (auto it = skins->begin(); it != skins->end(); ++it) {
            const std::string where = "skins." + it.key();
            Expect(it.value().is_object(), where, "expected an object of palette colours");
            // Each skin begins as a full copy of the default palette and overrides single entries.
            // With three colours and one override, the skin still has three, so a part's palette
            // index fits any skin.
            SkeletonSkin skin{it.key(), data._defaultPalette};
            for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                const std::int32_t index = PaletteIndex(data, c.key());
                // Must come before the index is used below: -1 turned into an unsigned position
                // would lie far outside the palette.
                Expect(index >= 0, where + "." + c.key(), "no palette entry \"" + c.key() + "\"");
                skin.palette[static_cast<std::size_t>(index)] = Hex(c.value(), where + "." + c.key());
            }
            data._skins.push_back(std::move(skin));
        }
    }

    // Reads one channel's keys, leaving the value half of each to the function passed in, so that
    // numbers, pairs and sprite names share the same checks. An empty list is refused; a channel
    // without keys is written by leaving it out. The latest time seen is folded into last, which
    // the caller shares between channels.
    template <class T, class F>
    Keyframes<T> Keys(const Json& j, const std::string& where, F&& value, float& last) const {
        Expect(j.is_array() && !j.empty(), where, "expected a list of [time, value] keys");
        std::vector<typename Keyframes<T>::Key> keys;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            Expect(j[i].is_array() && j[i].size() == 2, at, "expected [time, value]");
            const float time = Number(j[i][0], at + "[0]");
            Expect(time >= 0, at + "[0]", "a key's time must be 0 or more");
            keys.push_back({time, value(j[i][1], at + "[1]")});
            last = std::max(last, time);
        }
        return Keyframes<T>(std::move(keys));
    }

    void ReadAnimations(const Json& root, SkeletonData& data) {
        const Json* animations = Member(root, "animations");
        if (animations == nullptr) return;
        Expect(animations->is_object(), "animations", "expected an object of animations");
        // Keys expects plain callables, so the member readers are wrapped once here for all the
        // animations.
        auto number = [this](const Json& j, const std::string& w) { return Number(j, w); };
        auto pair = [this](const Json& j, const std::string& w) { return Pair(j, w); };
        for (auto it = animations->begin(); it != animations->end(); ++it) {
            const std::string where = "animations." + it.key();
            const Json& j = it.value();
            Expect(j.is_object(), where, "expected an object");
            SkeletonAnimationData animation{it.key(), 0, {}};
            // Shared by the channels of all parts in this animation: position keys up to 1.2 and
            // alpha keys up to 0.8 leave 1.2. It starts again at 0 for the next animation.
            float last = 0;
            if (const Json* parts = Member(j, "parts")) {
                Expect(parts->is_object(), where + ".parts", "expected an object of part timelines");
                for (auto p = parts->begin(); p != parts->end(); ++p) {
                    const std::string at = where + ".parts." + p.key();
                    auto part = std::find_if(data._parts.begin(), data._parts.end(), [&](const SkeletonPart& s) { return s.name == p.key(); });
                    Expect(part != data._parts.end(), at, "no part named \"" + p.key() + "\"");
                    Expect(p.value().is_object(), at, "expected an object of keys");
                    PartTimeline timeline;
                    // Stored as an index so that Pose can apply the timeline to the pose entry at
                    // the same position. The check above has made sure that the part exists.
                    timeline.part = static_cast<std::size_t>(part - data._parts.begin());
                    const Json& t = p.value();
                    if (const Json* v = Member(t, "position")) timeline.position = Keys<Vector2>(*v, at + ".position", pair, last);
                    if (const Json* v = Member(t, "rotation")) timeline.rotation = Keys<float>(*v, at + ".rotation", number, last);
                    if (const Json* v = Member(t, "scale")) timeline.scale = Keys<Vector2>(*v, at + ".scale", pair, last);
                    if (const Json* v = Member(t, "alpha")) timeline.alpha = Keys<float>(*v, at + ".alpha", number, last);
                    if (const Json* v = Member(t, "sprite")) {
                        auto text = [this](const Json& s, const std::string& w) {
                            std::string sprite = Text(s, w);
                            // Same rule as for a part's own sprite, so a key cannot replace a
                            // valid name with an empty one.
                            Expect(!sprite.empty(), w, "empty");
                            return sprite;
                        };
                        const Keyframes<std::string> frames = Keys<std::string>(*v, at + ".sprite", text, last);
                        // Kept as plain pairs because sprites are picked by stepping through the
                        // keys, not by evaluating between them.
                        for (const auto& key : frames.Keys()) timeline.sprite.emplace_back(key.time, key.value);
                    }
                    animation.timelines.push_back(std::move(timeline));
                }
            }
            // The last key sets the length unless the document gives one. A longer duration holds
            // the last sprite until the end; a shorter one leaves later keys unreached, since the
            // animation time does not go past it. Without keys or a given duration the length is
            // 0.
            animation.duration = last;
            if (const Json* v = Member(j, "duration")) {
                animation.duration = Number(*v, where + ".duration");
                Expect(animation.duration >= 0, where + ".duration", "must be 0 or more");
            }
            data._animations.push_back(std::move(animation));
        }
    }

    std::string _file;
};

// Reports errors by throwing, with the file name used only in the messages. Callers that want a
// log entry instead go through Load.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& file) {
    return SkeletonDataReader(file).Read(ParseJsonText(text, file));
}

// Gives nullptr for a failed read, a missing asset and a document that does not fit, each with its
// own log message. A SkeletonAnimation accepts that nullptr and draws nothing.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    const std::string name(path);
    std::optional<std::string> text;
    try {
        text = Resources::LoadText(path);
    } catch (const FileReadError& e) {
        Log::Error(std::string("render: skeleton data not read: ") + e.what());
        return nullptr;
    }
    if (!text) {
        Log::Error("render: no skeleton data \"" + name + "\" in the assets");
        return nullptr;
    }
    try {
        return Parse(*text, name);
    } catch (const std::exception& e) {
        Log::Error(std::string("render: skeleton data not read: ") + e.what());
        return nullptr;
    }
}

// Compares names exactly, case included. The pointer leads into this object's own list, so whoever
// keeps it must also keep the data alive, as SkeletonAnimation does through its shared pointer.
const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : _skins)
        if (skin.name == name) return &skin;
    return nullptr;
}

// Same lifetime rule as FindSkin: track entries hold this pointer for as long as they play or wait
// in a queue.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : _animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

} // namespace pk
