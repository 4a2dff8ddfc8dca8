#pragma once

#include <vector>

namespace pk {

class Component;
class ILayoutController;
class ILayoutElement;
class SceneObject;

// One layout pass over a tree of UI elements: for the horizontal axis and
// then the vertical one, every layout element calculates (children before
// parents), then every controller sets sizes and positions (parents before
// children; size fitters before the other controllers of their object).
// Inactive objects are left out.
struct LayoutRebuilder {
    static void Rebuild(SceneObject& root);

    // The elements and controllers of a tree as one pass finds them, to run
    // again while the tree and its components stay as they are.
    class Plan {
    public:
        void Collect(SceneObject& root);
        void Run() const;
        bool Valid() const { return _valid; }

    private:
        struct Node {
            std::vector<ILayoutElement*> elements;
            std::vector<ILayoutController*> controllers;  // self controllers first
        };
        std::vector<Node> _nodes;
        std::vector<Component*> _components;
        bool _valid = false;
    };
};

} // namespace pk
