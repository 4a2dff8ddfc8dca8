#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Vector2.h"
#include "platform/ui/LayoutInterfaces.h"

namespace pk {

// Sizes set by hand for layout, above what the object's graphics say
// (priority 1); a negative value leaves that one to them. An ignored element
// is left out of its parent's layout group.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool IgnoreLayout() const { return _ignore; }
    void SetIgnoreLayout(bool ignore) { _ignore = ignore; }
    void SetMinSize(Vector2 size) { _min = size; }
    void SetPreferredSize(Vector2 size) { _preferred = size; }
    void SetFlexibleSize(Vector2 size) { _flexible = size; }
    void SetLayoutPriority(int priority) { _priority = priority; }

    float MinSize(int axis) const override { return axis == 0 ? _min.x : _min.y; }
    float PreferredSize(int axis) const override { return axis == 0 ? _preferred.x : _preferred.y; }
    float FlexibleSize(int axis) const override { return axis == 0 ? _flexible.x : _flexible.y; }
    int LayoutPriority() const override { return _priority; }

    // Whether layout groups place this object.
    static bool Ignored(const SceneObject& object);

private:
    bool _ignore = false;
    Vector2 _min{-1, -1};
    Vector2 _preferred{-1, -1};
    Vector2 _flexible{-1, -1};
    int _priority = 1;
};

} // namespace pk
