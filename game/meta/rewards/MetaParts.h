#pragma once

#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

#include <string_view>

// Pieces the skin and reward screens are built from: our sliced panel,
// band and button art, so they keep their corners at any size.
namespace MetaParts {

inline constexpr pk::Color Ink{0.24f, 0.2f, 0.42f, 1};
inline constexpr pk::Color White{1, 1, 1, 1};

// A sliced image filling a new element.
pk::Image& Sliced(pk::SceneObject& parent, const char* name, const char* sprite, pk::Image::Border border, pk::Vector2 at,
                  pk::Vector2 size);
// The dialog panel.
pk::SceneObject& Panel(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size);
// A title band with a white caption in the language text of key.
MText& Band(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, std::string_view key);
// A button of the style "green", "orange", "purple" or "grey", with a white
// caption (and an icon left of it when icon is given).
MButton& Button(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, const char* style,
                std::string_view captionKey, const char* icon = nullptr);
// An icon that takes no taps.
pk::Image& Icon(pk::SceneObject& parent, const char* name, const char* sprite, pk::Vector2 at, pk::Vector2 size);

// A list scrolled up and down: a masked viewport that also takes the drags
// starting between rows, and a content element growing down from its top.
struct VerticalScroll {
    pk::SceneObject& viewport;
    pk::SceneObject& content;
    pk::ScrollRect& scroll;
};
VerticalScroll VerticalScrollArea(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size, float contentWidth);

} // namespace MetaParts
