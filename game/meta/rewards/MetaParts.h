#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/render/Vector2.h"
#include "platform/ui/ScrollRect.h"

// The scrolled lists of the skin and store screens.
namespace MetaParts {

// A list scrolled up and down: a masked viewport that also takes the drags
// starting between rows, and a content element growing down from its top.
struct VerticalScroll {
    pk::SceneObject& viewport;
    pk::SceneObject& content;
    pk::ScrollRect& scroll;
};
VerticalScroll VerticalScrollArea(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size, float contentWidth);

} // namespace MetaParts
