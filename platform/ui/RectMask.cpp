/*
 * Works out the clip box for a graphic by walking from its object up through the parents and
 * intersecting the screen boxes of the active masks met on the way. Nothing is cached, so each
 * call reflects the current transforms.
 */
#include "platform/ui/RectMask.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace pk {

// ClipFor skips a mask whose object has no RectTransform, so one is put in place here.
void RectMask::Awake() { RectTransform::Of(Owner()); }

std::optional<Rect> RectMask::ClipFor(const SceneObject& object) {
    std::optional<Rect> clip;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        const auto* rect = o->TransformAs<RectTransform>();
        if (mask == nullptr || rect == nullptr || !mask->IsActiveAndEnabled()) continue;
        Narrow(clip, *rect);
    }
    return clip;
}

void RectMask::Narrow(std::optional<Rect>& clip, const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    if (clip) {
        x0 = std::max(x0, clip->x);
        y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->width);
        y1 = std::min(y1, clip->y + clip->height);
    }
    // Boxes that don't meet give a zero-sized clip, not an empty optional, which would mean
    // unclipped: 0 to 100 narrowed by 120 to 150 gives x 120, width 0.
    clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace pk
