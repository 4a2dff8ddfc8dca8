#pragma once

#include "game/ui/controls/MButton.h"

#include <string_view>
#include "game/ui/controls/MText.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Color.h"
#include "platform/render/Vector2.h"

#include <string>

// Pieces the challenge dialogs' templates are built from.
namespace ChallengeDialogParts {

// Covers the whole layer, so the dialog's mask dims everything below.
void FullScreen(pk::SceneObject& top);
pk::SceneObject& Element(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size);
// A label showing the language text of key (empty: no text yet).
MText& Label(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float fontSize,
             std::string_view key = {});
// A coloured button with a centred caption in the language text of captionKey.
MButton& Button(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, pk::Color color,
                std::string_view captionKey);

} // namespace ChallengeDialogParts
