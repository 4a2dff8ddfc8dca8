/*
 * Builds the shared interface pieces by creating child elements under a given parent and adding
 * components to them. Panel, Band and Button all go through Sliced, which creates the element and
 * its nine-slice image in one step, and then add captions or an icon as children. The functions
 * keep no state and return references to what they created, so callers can go on adjusting it.
 */
#include "game/meta/rewards/MetaParts.h"

#include "game/gameplay/dialogs/challenge/ChallengeDialogParts.h"

#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace MetaParts {

using ChallengeDialogParts::Element;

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
    // The band is decoration, so it is kept from catching taps.
    band.SetRaycastTarget(false);
    MText& caption = ChallengeDialogParts::Label(band.Owner(), "Text", {0, 4}, {size.x - 40, size.y}, 40, key);
    caption.SetColor(White);
    caption.SetBold(true);
    return caption;
}

MButton& Button(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, const char* style,
                std::string_view captionKey, const char* icon) {
    // The style completes the sprite path: "green" uses Sprites/Panels/button_green.
    const std::string sprite = std::string("Sprites/Panels/button_") + style;
    pk::Image& image = Sliced(parent, name, sprite.c_str(), {34, 30, 34, 30}, at, size);
    pk::SceneObject& o = image.Owner();
    // On a button 300 wide with an icon, the icon sits at x -150 + 44 = -106 and the caption gets
    // 300 - 24 - 52 = 224 around x 26. Without an icon the caption gets 276 around 0.
    const float shift = icon ? 26.0f : 0.0f;
    if (icon) Icon(o, "Icon", icon, {-size.x / 2 + 44, 4}, {52, 52});
    MText& caption = ChallengeDialogParts::Label(o, "Text", {shift, 4}, {size.x - 24 - 2 * shift, size.y}, 32, captionKey);
    caption.SetColor(White);
    caption.SetBold(true);
    return o.AddComponent<MButton>();
}

pk::Image& Icon(pk::SceneObject& parent, const char* name, const char* sprite, pk::Vector2 at, pk::Vector2 size) {
    auto& image = Element(parent, name, at, size).AddComponent<pk::Image>(sprite);
    image.SetRaycastTarget(false);
    return image;
}

VerticalScroll VerticalScrollArea(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size, float contentWidth) {
    pk::SceneObject& viewport = Element(parent, "Viewport", at, size);
    viewport.AddComponent<pk::RectMask>();
    viewport.AddComponent<pk::Image>(std::string(), pk::Color{1, 1, 1, 0});
    // The height starts at 0 and is not set here, so the code that adds rows has to set it.
    pk::SceneObject& content = Element(viewport, "Content", {0, 0}, {contentWidth, 0});
    auto& contentRect = pk::RectTransform::Of(content);
    // With anchors and pivot at the top centre, a growing height extends the content downwards
    // while its top edge stays in place.
    contentRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    auto& scroll = viewport.AddComponent<pk::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    // The struct holds plain references, so it must not be used after these elements are
    // destroyed.
    return {viewport, content, scroll};
}

} // namespace MetaParts
