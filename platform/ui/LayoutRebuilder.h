#pragma once

namespace pk {

class SceneObject;

// One layout pass over a tree of UI elements: for the horizontal axis and
// then the vertical one, every layout element calculates (children before
// parents), then every controller sets sizes and positions (parents before
// children; size fitters before the other controllers of their object).
// Inactive objects are left out.
struct LayoutRebuilder {
    static void Rebuild(SceneObject& root);
};

} // namespace pk
