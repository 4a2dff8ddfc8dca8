/*
 * Projects the corners of one camera's view onto the screen of the camera now drawing, and adds
 * the outline to its draw list as separate two-point strips.
 */
#include "game/ui/controls/DrawViewport.h"

#include "game/core/util/CameraExtend.h"
#include "platform/render/Camera.h"

#include <array>

void DrawViewport::Awake() { _camera3D = Owner().GetComponent<pk::Camera>(); }

void DrawViewport::Draw(pk::RenderContext& context) {
    if (_camera3D == nullptr || !_camera3D->IsActiveAndEnabled() || context.camera == nullptr) return;
    // The corners come row by row, lower left before lower right, so order visits 3 before 2 to
    // avoid crossing lines.
    const auto corners = CameraExtend::ViewportPoints(CameraExtend::ViewOf(*_camera3D, fieldOfView), zValue);
    // Upper left, upper right, lower right, lower left, and back to the start.
    const std::array<int, 5> order{0, 1, 3, 2, 0};
    const pk::Color yellow{1, 0.92f, 0.016f, 1};
    const pk::SortKey key{pk::SortingLayers::Overlay, 0};
    // Five entries give four edges, 0-1, 1-3, 3-2 and 2-0.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        const pk::Vector3 a = context.camera->WorldToScreenPoint(corners[order[i]]);
        const pk::Vector3 b = context.camera->WorldToScreenPoint(corners[order[i + 1]]);
        const std::array<pk::StripPoint, 2> line{{{{a.x, a.y}, lineWidth, yellow}, {{b.x, b.y}, lineWidth, yellow}}};
        context.list.AddStrip(key, line, {}, std::nullopt, Id());
    }
}
