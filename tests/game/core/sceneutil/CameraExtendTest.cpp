/*
 * Checks the geometry of a perspective view: how visible height, distance and field of view follow
 * from one another, and where the corners of the visible area lie at a given depth. Most cases
 * fill a PerspectiveView by hand and need no engine; the last one derives it from a camera in a
 * scene. Angles are in degrees and the aspect is width over height.
 */
#include "game/core/util/CameraExtend.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using pk::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST(CameraExtendTest, area_distance_and_field_of_view_agree) {
    // A 90 degree view 10 units away spans 20 units; the three forms invert each other.
    EXPECT_NEAR(CameraExtend::GetAreaHeightByCamera(90, 10), 20, 1e-4);
    EXPECT_NEAR(CameraExtend::GetDistanceByCamera(90, 20), 10, 1e-4);
    EXPECT_NEAR(CameraExtend::GetFieldOfViewByCamera(20, 10), 90, 1e-3);
    EXPECT_NEAR(CameraExtend::GetAreaHeightByCamera(60, 15), 2 * 15 * std::tan(30 * 0.017453292f), 1e-4);
    // A round trip with uneven numbers, so the two formulas are tested as inverses beyond the 90
    // degree case, where the tangent is simply 1.
    EXPECT_NEAR(CameraExtend::GetFieldOfViewByCamera(CameraExtend::GetAreaHeightByCamera(37, 4), 4), 37, 1e-3);

    CameraExtend::PerspectiveView view;
    view.aspect = 0.5f;
    EXPECT_FLOAT_EQ(CameraExtend::AreaWidth(view, 12), 6);
    // 20 units tall at aspect 0.5 is 10 wide: atan(5 / 10) each side at 10 away.
    EXPECT_NEAR(CameraExtend::HorizontalFOV(view, 20, 10), 2 * std::atan(0.5f) * 57.29578f, 1e-3);
}

TEST(CameraExtendTest, viewport_corners_at_a_depth) {
    CameraExtend::PerspectiveView view;
    view.position = {0, 0, -10};
    view.fieldOfView = 90;
    view.aspect = 2;
    float width = 0, height = 0;
    // The eye is at z = -10, so depth 5 is 15 units away. Half of 90 degrees has tangent 1, which
    // gives a half height of 15, and aspect 2 doubles that to a half width of 30.
    EXPECT_NEAR(CameraExtend::ViewportHalfWidthAndHalfHeight(view, 5, width, height), 15, 1e-4);
    EXPECT_NEAR(height, 15, 1e-3);
    EXPECT_NEAR(width, 30, 1e-3);
    const std::array<Vector3, 4> corners = CameraExtend::ViewportPoints(view, 5);
    ExpectNear(corners[0], {-30, 15, 5}, "upper left");
    ExpectNear(corners[1], {30, 15, 5}, "upper right");
    ExpectNear(corners[2], {-30, -15, 5}, "lower left");
    ExpectNear(corners[3], {30, -15, 5}, "lower right");
}

// The distance is to the point (0, 0, z), whatever the eye's own x and y,
// and the corners follow the eye's axes.
TEST(CameraExtendTest, viewport_follows_the_eyes_place_and_axes) {
    CameraExtend::PerspectiveView view;
    view.position = {3, 4, 0};
    view.forward = {1, 0, 0};
    view.right = {0, 0, -1};
    view.up = {0, 1, 0};
    view.fieldOfView = 90;
    view.aspect = 1;
    const std::array<Vector3, 4> corners = CameraExtend::ViewportPoints(view, 0);  // 5 away
    // The centre is the eye plus 5 along forward, (8, 4, 0). Adding 5 up and taking away 5 times
    // right, which points to -z, gives (8, 9, 5).
    ExpectNear(corners[0], {8, 9, 5}, "upper left");
    ExpectNear(corners[3], {8, -1, -5}, "lower right");
}

TEST(CameraExtendTest, a_view_from_the_scene_camera) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::SceneObject& eye = engine.CreateObject("Camera");
    eye.GetTransform().SetPosition({1, 2, -15});
    const CameraExtend::PerspectiveView view = CameraExtend::ViewOf(eye.AddComponent<pk::Camera>(), 60);
    EXPECT_EQ(view.position, (Vector3{1, 2, -15}));
    // The test sets no screen size, so this relies on the engine's default of 720 by 1280.
    EXPECT_FLOAT_EQ(view.aspect, 720.0f / 1280.0f);
    EXPECT_EQ(view.fieldOfView, 60);
    EXPECT_EQ(view.forward, (Vector3{0, 0, 1}));
}

} // namespace
