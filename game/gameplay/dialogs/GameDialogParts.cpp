/*
 * Builds dialog pieces on the shared DialogParts helpers: a panel on a full-screen top, captions,
 * and sliced sprite buttons that get their text through Caption.
 */
#include "game/gameplay/dialogs/GameDialogParts.h"

#include "game/ui/frame/DialogParts.h"
#include "platform/ui/Image.h"

#include <string>

namespace GameDialogParts {

using DialogParts::Element;

pk::SceneObject& Panel(pk::SceneObject& top, pk::Vector2 size) {
    DialogParts::FullScreen(top);
    return DialogParts::Panel(top, {0, 0}, size);
}

MButton& Button(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, std::string_view colour,
                std::string_view captionKey, float fontSize) {
    pk::SceneObject& o = Element(parent, name, at, size);
    // The colour becomes part of the sprite path, so "red" loads Sprites/Panels/button_red;
    // slicing keeps the corners unstretched at any button size.
    o.AddComponent<pk::Image>("Sprites/Panels/button_" + std::string(colour), pk::Color::White()).Sliced({34, 30, 34, 30});
    // The caption box is inset from the button: 200 by 80 leaves 184 by 68, so sizes must exceed
    // 16 by 12.
    MText& caption = Caption(o, "Text", {0, 4}, {size.x - 16, size.y - 12}, fontSize, captionKey, pk::Color::White());
    caption.SetBold(true);
    return o.AddComponent<MButton>();
}

MText& Caption(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float fontSize,
               std::string_view key, pk::Color colour) {
    MText& label = DialogParts::Label(parent, name, at, size, fontSize, key);
    label.SetColor(colour);
    return label;
}

} // namespace GameDialogParts
