#include "game/ui/effects/UIGradientColor.h"

#include <algorithm>

void UIGradientColor::ModifyMesh(std::vector<pk::Vertex>& vertices) {
    if (!IsActiveAndEnabled() || vertices.empty()) return;
    vertexList.assign(vertices.begin(), vertices.end());

    const auto along = [this](const pk::Vertex& v) {
        return GradientType == Type::Horizontal ? v.position.x : v.position.y;
    };
    const auto [low, high] = std::minmax_element(vertexList.begin(), vertexList.end(),
                                                 [&](const pk::Vertex& a, const pk::Vertex& b) { return along(a) < along(b); });
    const float smallest = along(*low);
    const float extent = along(*high) - smallest;
    for (pk::Vertex& v : vertexList) {
        // A flat element (every vertex on one line) has no extent to divide
        // by: it takes the gradient's start.
        const float t = extent > 0 ? (along(v) - smallest) / extent : 0.0f;
        v.color = gradient.Evaluate(t - Offset, pk::Color::White());
    }
    vertices.assign(vertexList.begin(), vertexList.end());
}
