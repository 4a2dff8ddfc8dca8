/*
 * Converts points between the board's world space and the UI's screen-pixel space, and narrows a
 * transform to a UI rectangle. Screen depth is dropped on the way to the UI and rebuilt from the
 * camera's position on the way back.
 */
#include "game/core/util/SceneExtendUI.h"

#include "platform/render/Camera.h"

#include <stdexcept>

namespace SceneExtend {

pk::RectTransform& AsRT(pk::Transform& self) {
    if (auto* rect = dynamic_cast<pk::RectTransform*>(&self)) return *rect;
    throw std::invalid_argument("SceneExtend: \"" + self.Owner().Name() + "\" is not placed as a UI rectangle");
}

pk::Vector3 WorldToUILocalPosition(const pk::RectTransform& uIParent, const pk::Camera& camera,
                                   pk::Vector3 worldPosition) {
    const pk::Vector3 screen = camera.WorldToScreenPoint(worldPosition);
    const pk::Vector3 local = uIParent.InverseTransformPoint({screen.x, screen.y, 0});
    return {local.x, local.y, 0};
}

pk::Vector3 ConvertToWorld(pk::Vector3 uiPosition) {
    const pk::Camera* camera = pk::Camera::Main();
    if (camera == nullptr) throw std::logic_error("SceneExtend::ConvertToWorld: there is no main camera");
    // A camera at z = -10 gives depth 10, the distance to the plane z = 0 for a camera looking
    // along z.
    const float depth = -camera->GetTransform().Position().z;
    return camera->ScreenToWorldPoint({uiPosition.x, uiPosition.y, depth});
}

pk::Vector3 CameraToUIPos(pk::Vector3 worldPosition, const pk::Camera& _camera) {
    const pk::Vector3 screen = _camera.WorldToScreenPoint(worldPosition);
    return {screen.x, screen.y, 0};
}

} // namespace SceneExtend
