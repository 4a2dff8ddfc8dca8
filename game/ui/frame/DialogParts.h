#pragma once

#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Color.h"
#include "platform/render/Vector2.h"
#include "platform/ui/Image.h"

#include <string_view>

// The one family every dialog template is built from: our sliced panel,
// title band, button and close art, so they keep their corners at any size
// and every dialog looks like the others.
namespace DialogParts {

inline constexpr pk::Color Ink{0.24f, 0.2f, 0.42f, 1};
inline constexpr pk::Color White{1, 1, 1, 1};

// Button styles: the confirming button is green, the cancelling one grey.
inline constexpr const char* Confirm = "green";
inline constexpr const char* Cancel = "grey";

// Covers the whole layer, so the dialog's mask dims everything below.
void FullScreen(pk::SceneObject& top);
pk::SceneObject& Element(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size);
// A label showing the language text of key (empty: no text yet).
MText& Label(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float fontSize,
             std::string_view key = {});
// A sliced image filling a new element.
pk::Image& Sliced(pk::SceneObject& parent, const char* name, const char* sprite, pk::Image::Border border, pk::Vector2 at,
                  pk::Vector2 size);
// The dialog panel.
pk::SceneObject& Panel(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size);
// A title band with a white caption in the language text of key.
MText& Band(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, std::string_view key);
// The title band across the top edge of a panel of the given size.
MText& TitleBand(pk::SceneObject& panel, pk::Vector2 panelSize, std::string_view key);
// The round close mark at the right end of a panel's title band.
MButton& CloseMark(pk::SceneObject& panel, pk::Vector2 panelSize);
// The same mark where a dialog's own band puts it.
MButton& CloseMarkAt(pk::SceneObject& parent, pk::Vector2 at);
// A button of the style "green", "orange", "purple" or "grey", with a white
// caption (and an icon left of it when icon is given).
MButton& Button(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, const char* style,
                std::string_view captionKey, const char* icon = nullptr);
// An icon that takes no taps.
pk::Image& Icon(pk::SceneObject& parent, const char* name, const char* sprite, pk::Vector2 at, pk::Vector2 size);

} // namespace DialogParts
