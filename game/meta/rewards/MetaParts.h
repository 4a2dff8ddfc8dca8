#pragma once

#include "game/ui/frame/DialogParts.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

#include <string_view>

// Pieces the skin and reward screens are built from: the dialog family's
// panel, band and button art, plus the scrolled lists of these screens.
namespace MetaParts {

using DialogParts::Band;
using DialogParts::Button;
using DialogParts::Icon;
using DialogParts::Ink;
using DialogParts::Panel;
using DialogParts::Sliced;
using DialogParts::White;

// A list scrolled up and down: a masked viewport that also takes the drags
// starting between rows, and a content element growing down from its top.
struct VerticalScroll {
    pk::SceneObject& viewport;
    pk::SceneObject& content;
    pk::ScrollRect& scroll;
};
VerticalScroll VerticalScrollArea(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size, float contentWidth);

} // namespace MetaParts
