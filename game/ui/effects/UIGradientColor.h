#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Keyframes.h"
#include "platform/ui/IMeshModifier.h"

#include <cstdint>
#include <vector>

// Colours a UI element with a gradient across its height or width, in place
// of the element's own colour. The gradient runs from 0 at the lowest (or
// leftmost) vertex to 1 at the highest (or rightmost), shifted back by
// Offset, and holds its end colours beyond 0..1.
class UIGradientColor : public pk::Component, public pk::IMeshModifier {
public:
    enum class Type : std::uint8_t { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    pk::Keyframes<pk::Color> gradient;

    // Recolours the element's vertices (positions in its local units) while
    // the effect is active; an empty mesh is left alone.
    void ModifyMesh(std::vector<pk::Vertex>& vertices) override;

private:
    std::vector<pk::Vertex> vertexList;
};
