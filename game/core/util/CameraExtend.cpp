/*
 * Relates the field of view, distance and visible area of a perspective view through a right
 * triangle in which half the area's height lies opposite half the angle. ViewportPoints builds on
 * ViewportHalfWidthAndHalfHeight, stepping by its half sizes from the centre of the view rectangle
 * to the corners.
 */
#include "game/core/util/CameraExtend.h"

#include "platform/render/Camera.h"

#include <cmath>

namespace CameraExtend {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

} // namespace

PerspectiveView ViewOf(const pk::Camera& camera, float fieldOfView) {
    PerspectiveView view;
    view.position = camera.GetTransform().Position();
    view.fieldOfView = fieldOfView;
    view.aspect = camera.PixelSize().x / camera.PixelSize().y;
    return view;
}

float GetAreaHeightByCamera(float fieldOfView, float distance) {
    // 60 degrees at distance 10 gives 20 · tan(30°), about 11.55.
    return 2.0f * distance * std::tan(fieldOfView * 0.5f * kDegToRad);
}

float GetDistanceByCamera(float fieldOfView, float areaHeight) {
    return areaHeight * 0.5f / std::tan(fieldOfView * 0.5f * kDegToRad);
}

float GetFieldOfViewByCamera(float areaHeight, float distance) {
    return 2.0f * std::atan(areaHeight * 0.5f / distance) * kRadToDeg;
}

float AreaWidth(const PerspectiveView& camera, float areaHeight) { return camera.aspect * areaHeight; }

float HorizontalFOV(const PerspectiveView& camera, float areaHeight, float distance) {
    // The aspect scales the width, not the angle: a height seen under 90 degrees with aspect 2
    // gives 2 · atan(2), about 126.9 degrees, not 180.
    return 2.0f * std::atan(camera.aspect * areaHeight * 0.5f / distance) * kRadToDeg;
}

float ViewportHalfWidthAndHalfHeight(const PerspectiveView& camera, float z, float& width, float& height) {
    const pk::Vector3 d = pk::Vector3{0, 0, z} - camera.position;
    // This is the straight line to (0, 0, z), not the depth along z: an eye at (3, 0, 0) with z =
    // 4 gets 5.
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    height = distance * std::tan(camera.fieldOfView * 0.5f * kDegToRad);
    width = camera.aspect * height;
    return distance;
}

std::array<pk::Vector3, 4> ViewportPoints(const PerspectiveView& camera, float z) {
    float width = 0, height = 0;
    const float distance = ViewportHalfWidthAndHalfHeight(camera, z, width, height);
    const pk::Vector3 centre = camera.position + camera.forward * distance;
    const pk::Vector3 across = camera.right * width, along = camera.up * height;
    return {centre - across + along, centre + across + along, centre - across - along, centre + across - along};
}

} // namespace CameraExtend
