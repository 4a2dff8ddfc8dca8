#pragma once

namespace pk {

class SceneObject;

// What an object's layout elements say together: per axis, the value of the
// highest-priority active element that has one (the largest among equals);
// 0 when none does. The preferred size is never below the minimum.
struct LayoutUtility {
    static float MinSize(const SceneObject& object, int axis);
    static float PreferredSize(const SceneObject& object, int axis);
    static float FlexibleSize(const SceneObject& object, int axis);
};

} // namespace pk
