#pragma once

#include "platform/engine/Vector3.h"

#include <array>

namespace pk {
class Camera;
}

// Perspective-camera geometry (angles in degrees), for laying out and
// checking a 3D view. The scene's own camera is orthographic, so a view is
// described by value: where the eye stands, its axes (unit length), its
// vertical field of view and its aspect (width / height).
namespace CameraExtend {

struct PerspectiveView {
    pk::Vector3 position;
    pk::Vector3 forward{0, 0, 1};
    pk::Vector3 right{1, 0, 0};
    pk::Vector3 up{0, 1, 0};
    float fieldOfView = 60;
    float aspect = 1;
};

// A view from a scene camera's place and screen: it looks along +z with x
// right and y up (the scene camera ignores turns).
PerspectiveView ViewOf(const pk::Camera& camera, float fieldOfView);

// 2 · distance · tan(fieldOfView / 2)
float GetAreaHeightByCamera(float fieldOfView, float distance);
// (areaHeight / 2) / tan(fieldOfView / 2)
float GetDistanceByCamera(float fieldOfView, float areaHeight);
// 2 · atan((areaHeight / 2) / distance)
float GetFieldOfViewByCamera(float areaHeight, float distance);
// aspect · areaHeight
float AreaWidth(const PerspectiveView& camera, float areaHeight);
// 2 · atan(aspect · areaHeight / 2 / distance)
float HorizontalFOV(const PerspectiveView& camera, float areaHeight, float distance);

// With distance from the point (0, 0, z) to the eye: height = distance ·
// tan(fieldOfView / 2), width = aspect · height. Returns the distance.
float ViewportHalfWidthAndHalfHeight(const PerspectiveView& camera, float z, float& width, float& height);
// The corners of the view rectangle that far ahead of the eye: upper left,
// upper right, lower left, lower right.
std::array<pk::Vector3, 4> ViewportPoints(const PerspectiveView& camera, float z);

} // namespace CameraExtend
