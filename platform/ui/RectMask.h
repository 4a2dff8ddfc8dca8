#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Rect.h"

#include <optional>

namespace pk {

class RectTransform;
class SceneObject;

// Clips the graphics of its object and everything below to its rectangle
// (as the screen-aligned box around it), for drawing and for the pointer.
class RectMask final : public Component {
public:
    // The screen box the object's graphics are clipped to: the overlap of every
    // active mask on it and above; nothing when no mask applies.
    static std::optional<Rect> ClipFor(const SceneObject& object);
    // Narrows a clip to the screen box around a mask's rectangle (none: the box).
    static void Narrow(std::optional<Rect>& clip, const RectTransform& rect);

protected:
    void Awake() override;
};

} // namespace pk
