/*
 * Makes a vertical scroll list from a clipping viewport and a content element whose height starts
 * at 0; the caller adds the rows and sets the height.
 */
#include "game/meta/rewards/MetaParts.h"

#include "game/ui/frame/DialogParts.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace MetaParts {

using DialogParts::Element;

VerticalScroll VerticalScrollArea(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size, float contentWidth) {
    pk::SceneObject& viewport = Element(parent, "Viewport", at, size);
    viewport.AddComponent<pk::RectMask>();
    // Alpha 0 keeps the image unseen while it still gives drags something to hit.
    viewport.AddComponent<pk::Image>(std::string(), pk::Color{1, 1, 1, 0});
    pk::SceneObject& content = Element(viewport, "Content", {0, 0}, {contentWidth, 0});
    auto& contentRect = pk::RectTransform::Of(content);
    contentRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    // With anchor and pivot at the top centre, added height extends downwards and the first row
    // stays put.
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    auto& scroll = viewport.AddComponent<pk::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    return {viewport, content, scroll};
}

} // namespace MetaParts
