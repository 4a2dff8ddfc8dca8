/*
 * Turns a sprite's size, pivot and flips into four screen corners with matching texture
 * coordinates and adds them as one quad to the frame's draw list.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

#include <utility>

namespace pk {

void SpriteRenderer::Draw(RenderContext& context) {
    if (_sprite.empty() || context.camera == nullptr || _color.a <= 0) return;

    float left = -_pivot.x * _size.x, right = left + _size.x;
    float bottom = -_pivot.y * _size.y, top = bottom + _size.y;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // With width 2 and pivot x 0.25 the edges are -0.5 and 1.5; flipped they become -1.5 and 0.5,
    // so left is still the smaller and the swapped u does the mirroring.
    if (_flipX) {
        std::swap(left, right);
        left = -left;
        right = -right;
        std::swap(u0, u1);
    }
    if (_flipY) {
        std::swap(bottom, top);
        bottom = -bottom;
        top = -top;
        std::swap(v0, v1);
    }
    // A flip mirrors the outline about the pivot and turns the texture round.
    const Transform& t = GetTransform();
    const Camera& camera = *context.camera;
    auto screen = [&](float x, float y) {
        const Vector3 p = camera.WorldToScreenPoint(t.TransformPoint({x, y, 0}));
        return Vector2{p.x, p.y};
    };
    Quad quad;
    quad.corners = {screen(left, top), screen(right, top), screen(right, bottom), screen(left, bottom)};
    // Same corner order as above, with v 0 along the top edge.
    quad.uv = {Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}, Vector2{u0, v1}};
    quad.color = _color;
    quad.texture = _sprite;
    context.list.AddQuad(_key, quad, Id());
}

} // namespace pk
