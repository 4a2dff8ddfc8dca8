/*
 * Builds the pieces of a dialog under whatever parent is passed in. Element makes the placed and
 * sized object; Label, Sliced, Icon and CloseMarkAt each add a component to one, and Panel, Band
 * and Button are layered on Sliced. Nothing is remembered between calls: the builders return
 * references to what they made, for a template to store in its dialog.
 */
#include "game/ui/frame/DialogParts.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace DialogParts {

namespace {

// The band's height and how far it sits below the panel's top edge.
constexpr float BandHeight = 104;
// Measured to the band's centre: at height 104 its top edge lies 60 - 52 = 8 units below the
// panel's.
constexpr float BandInset = 60;
constexpr float CloseSize = 76;

} // namespace

void FullScreen(pk::SceneObject& top) {
    auto& rect = pk::RectTransform::Of(top);
    rect.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size, so only zero gives an
    // exact fit.
    rect.SetSizeDelta({0, 0});
}

pk::SceneObject& Element(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size) {
    pk::SceneObject& o = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(o);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return o;
}

MText& Label(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float fontSize,
             std::string_view key) {
    auto& label = Element(parent, name, at, size).AddComponent<MText>(std::string(), fontSize, pk::Color::Black());
    if (!key.empty()) label.SetBy(key);
    label.SetAlignment(pk::TextAnchor::MiddleCenter);
    // Captions lie over buttons, so a label must let taps through to what is beneath it.
    label.SetRaycastTarget(false);
    return label;
}

pk::Image& Sliced(pk::SceneObject& parent, const char* name, const char* sprite, pk::Image::Border border, pk::Vector2 at,
                  pk::Vector2 size) {
    auto& image = Element(parent, name, at, size).AddComponent<pk::Image>(sprite);
    image.Sliced(border);
    return image;
}

pk::SceneObject& Panel(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size) {
    pk::Image& image = Sliced(parent, "Panel", "Sprites/Panels/panel", {48, 48, 48, 48}, at, size);
    return image.Owner();
}

MText& Band(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, std::string_view key) {
    pk::Image& band = Sliced(parent, name, "Sprites/Panels/band", {36, 0, 36, 0}, at, size);
    band.SetRaycastTarget(false);
    MText& caption = Label(band.Owner(), "Text", {0, 4}, {size.x - 40, size.y}, 40, key);
    caption.SetColor(White);
    caption.SetBold(true);
    return caption;
}

MText& TitleBand(pk::SceneObject& panel, pk::Vector2 panelSize, std::string_view key) {
    return Band(panel, "Title", {0, panelSize.y / 2 - BandInset}, {panelSize.x - 80, BandHeight}, key);
}

MButton& CloseMark(pk::SceneObject& panel, pk::Vector2 panelSize) {
    // For a 600 x 470 panel this gives (265, 187); the 76-unit mark then reaches x = 303, just
    // past the panel's edge.
    return CloseMarkAt(panel, {panelSize.x / 2 - 35, panelSize.y / 2 - BandInset + 12});
}

MButton& CloseMarkAt(pk::SceneObject& parent, pk::Vector2 at) {
    pk::SceneObject& close = Element(parent, "CloseBtn", at, {CloseSize, CloseSize});
    close.AddComponent<pk::Image>("Sprites/Panels/close");
    return close.AddComponent<MButton>();
}

MButton& Button(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, const char* style,
                std::string_view captionKey, const char* icon) {
    const std::string sprite = std::string("Sprites/Panels/button_") + style;
    pk::Image& image = Sliced(parent, name, sprite.c_str(), {34, 30, 34, 30}, at, size);
    pk::SceneObject& o = image.Owner();
    const float shift = icon ? 26.0f : 0.0f;
    if (icon) Icon(o, "Icon", icon, {-size.x / 2 + 44, 4}, {52, 52});
    // Narrowing by twice the shift keeps the right edge fixed. On a 240-wide button the caption
    // spans -108 to 108 without an icon and -56 to 108 with one.
    MText& caption = Label(o, "Text", {shift, 4}, {size.x - 24 - 2 * shift, size.y}, 32, captionKey);
    caption.SetColor(White);
    caption.SetBold(true);
    return o.AddComponent<MButton>();
}

pk::Image& Icon(pk::SceneObject& parent, const char* name, const char* sprite, pk::Vector2 at, pk::Vector2 size) {
    auto& image = Element(parent, name, at, size).AddComponent<pk::Image>(sprite);
    image.SetRaycastTarget(false);
    return image;
}

} // namespace DialogParts
