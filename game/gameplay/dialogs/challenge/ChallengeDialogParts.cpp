/*
 * Creates the plain objects, labels and buttons that dialog templates are assembled from. Element
 * is the base: Label and Button both create their object through it, and callers nest pieces by
 * passing one result as the next parent.
 */
#include "game/gameplay/dialogs/challenge/ChallengeDialogParts.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <utility>

namespace ChallengeDialogParts {

void FullScreen(pk::SceneObject& top) {
    auto& rect = pk::RectTransform::Of(top);
    // Anchors at opposite corners with a zero size delta make the rect follow its parent's size.
    rect.SetAnchors({0, 0}, {1, 1});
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
    // An empty key skips the lookup and leaves the text empty, for labels whose text is set later.
    if (!key.empty()) label.SetBy(key);
    label.SetAlignment(pk::TextAnchor::MiddleCenter);
    // Without this the label would take the taps meant for the button it covers.
    label.SetRaycastTarget(false);
    return label;
}

MButton& Button(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, pk::Color color,
                std::string_view captionKey) {
    pk::SceneObject& o = Element(parent, name, at, size);
    o.AddComponent<pk::Image>(std::string(), color);
    Label(o, "Text", {0, 0}, size, 30, captionKey);
    return o.AddComponent<MButton>();
}

} // namespace ChallengeDialogParts
