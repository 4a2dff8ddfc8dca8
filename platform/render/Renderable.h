#pragma once

#include "platform/engine/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/Vector2.h"

namespace pk {

class Camera;

// What a renderer sees while it adds its entries.
struct RenderContext {
    DrawList& list;
    const Camera* camera = nullptr;  // the world view; none: world renderers add nothing
    Vector2 screenSize;
};

// A component that shows something. Each frame, in the draw phase, every one
// that is active and enabled is asked for its entries in hierarchy order
// (objects depth first, an object's components in the order they were added).
class Renderable : public Component {
public:
    virtual void Draw(RenderContext& context) = 0;
    // False for what draws in screen space (UI graphics), which shows
    // without a camera.
    virtual bool NeedsCamera() const { return true; }
};

} // namespace pk
