#pragma once

#include "platform/render/DrawList.h"

#include <vector>

namespace pk {

// A component that changes the vertices of the graphic on its object before
// they are drawn. Positions are in the graphic's local units, colours the
// graphic's own (canvas groups' alpha comes after); four vertices make each
// quad, corners top-left, top-right, bottom-right, bottom-left. Modifiers run
// in component order, each on what the one before left, and may move and
// recolour vertices but not add or remove them. Text is drawn by the font
// renderer and has no vertices to change.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<Vertex>& vertices) = 0;
};

} // namespace pk
