#pragma once

#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Vector2.h"

#include <string_view>

// Pieces the in-level dialogs' templates are built from: a rounded panel and
// rounded buttons of the shared panel art, sliced so they keep their corners
// at any size.
namespace GameDialogParts {

pk::SceneObject& Panel(pk::SceneObject& top, pk::Vector2 size);
// A button on one of the panel button sprites ("green", "orange", "purple",
// "grey") with a centred caption in the language text of captionKey (empty:
// no text yet; the caption is the child "Text").
MButton& Button(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, std::string_view colour,
                std::string_view captionKey, float fontSize = 32);
MText& Caption(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float fontSize,
               std::string_view key = {}, pk::Color colour = pk::Color{0.24f, 0.2f, 0.38f, 1});

} // namespace GameDialogParts
