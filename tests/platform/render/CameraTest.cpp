/*
 * Checks the orthographic camera's arithmetic between world units, screen pixels and canvas units,
 * its ray against the board plane, and the choice of the main camera. The fixture owns a clock and
 * an engine, and tests make their cameras in that engine through one helper. Expected values are
 * worked out by hand from the scale, which is the pixel height divided by twice the orthographic
 * size.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace {
void ExpectNear(pk::Vector3 actual, pk::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
protected:
    // The size is half the visible height in world units, so 5 on a 1280 pixel high screen gives
    // 1280 / 10 = 128 pixels per unit. The reference stays usable until the owner object is
    // destroyed.
    pk::Camera& MakeCamera(pk::Vector3 position, float size, pk::Vector2 pixels = {720, 1280}) {
        auto& o = engine.CreateObject("Camera");
        o.GetTransform().SetLocalPosition(position);
        auto& c = o.AddComponent<pk::Camera>();
        c.SetOrthographicSize(size);
        c.SetPixelSize(pixels);
        return c;
    }
    pk::ManualClock clock;
    pk::Engine engine{clock};
};

TEST_F(CameraTest, world_maps_to_pixels_from_the_bottom_left) {
    auto& c = MakeCamera({0, 0, -10}, 5);  // 128 pixels per unit
    ExpectNear(c.WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
    ExpectNear(c.WorldToScreenPoint({1, 5, 0}), {488, 1280, 10});
    // -2.8125 * 128 = -360, which cancels the centre's 360. The third value is the depth from the
    // camera: 2 - (-10) = 12.
    ExpectNear(c.WorldToScreenPoint({-2.8125f, -5, 2}), {0, 0, 12});
}

struct View {
    pk::Vector3 position;
    float size;
    pk::Vector2 pixels;
};

TEST_F(CameraTest, conversions_round_trip) {
    const View views[] = {{{0, 0, -10}, 5, {720, 1280}}, {{3.5f, -2, -50}, 12.25f, {1080, 1920}}, {{-100, 40, 1}, 0.5f, {180, 320}}};
    const pk::Vector3 worlds[] = {{0, 0, 0}, {1.25f, -3.5f, 0}, {-7, 9, 4}};
    for (const View& v : views) {
        auto& c = MakeCamera(v.position, v.size, v.pixels);
        for (pk::Vector3 w : worlds) {
            ExpectNear(c.ScreenToWorldPoint(c.WorldToScreenPoint(w)), w);
            const pk::Vector3 s = c.WorldToScreenPoint(w);
            // Dividing by the canvas scale and multiplying by it again must give back the same
            // pixel, whether the scale shrinks or enlarges.
            for (float scale : {1.0f, 0.5625f, 2.0f}) {
                const pk::Vector2 back = c.CanvasToScreenPoint(c.ScreenToCanvasPoint({s.x, s.y}, scale), scale);
                EXPECT_NEAR(back.x, s.x, 1e-3f);
                EXPECT_NEAR(back.y, s.y, 1e-3f);
            }
        }
        // Removes this view's camera so the next view starts with an engine that has none.
        pk::DestroyImmediate(c.Owner());
    }
}

TEST_F(CameraTest, canvas_points_are_scaled_units_from_the_screen_centre) {
    auto& c = MakeCamera({0, 0, -10}, 5);
    // The top right corner lies (360, 640) pixels from the centre, and dividing by 0.5 gives (720,
    // 1280).
    const pk::Vector2 p = c.ScreenToCanvasPoint({720, 1280}, 0.5f);
    EXPECT_FLOAT_EQ(p.x, 720);
    EXPECT_FLOAT_EQ(p.y, 1280);
    const pk::Vector2 centre = c.ScreenToCanvasPoint({360, 640}, 0.5f);
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
}

TEST_F(CameraTest, ray_meets_the_board_plane_within_the_distance) {
    auto& c = MakeCamera({2, 1, -10}, 5);
    // Pixel 488 is 128 right of the centre, one unit, so the ray starts at x 2 + 1 = 3. An
    // orthographic ray starts beside the camera and runs along +z.
    const pk::Ray ray = c.ScreenPointToRay({488, 640});
    ExpectNear(ray.origin, {3, 1, -10});
    ExpectNear(ray.direction, {0, 0, 1});

    const auto hit = c.RaycastBoardPlane({488, 640}, 50);
    ASSERT_TRUE(hit);
    ExpectNear(*hit, {3, 1, 0});
    // The camera sits at z -10 and the plane at z 0, so the distance is 10 for any pixel. The
    // limit itself still counts as a hit.
    EXPECT_TRUE(c.RaycastBoardPlane({0, 0}, 10));   // exactly at the limit
    EXPECT_FALSE(c.RaycastBoardPlane({0, 0}, 9.5f));

    c.GetTransform().SetLocalPosition({0, 0, 5});  // behind the board, looking away
    EXPECT_FALSE(c.RaycastBoardPlane({360, 640}, 50));
}

TEST_F(CameraTest, bad_sizes_are_refused_and_logged) {
    pk::Log::Capture log;
    auto& c = MakeCamera({0, 0, -10}, 5);
    c.SetOrthographicSize(0);
    c.SetOrthographicSize(-3);
    c.SetPixelSize({0, 100});
    EXPECT_FLOAT_EQ(c.OrthographicSize(), 5);
    // A refused call leaves the earlier value whole: the valid height of 100 is not taken when the
    // width is 0.
    EXPECT_EQ(c.PixelSize(), (pk::Vector2{720, 1280}));
    EXPECT_TRUE(log.Contains("orthographic size", pk::LogLevel::Error));
    EXPECT_TRUE(log.Contains("screen size", pk::LogLevel::Error));
}

TEST_F(CameraTest, main_is_the_first_active_enabled_camera) {
    EXPECT_EQ(pk::Camera::Main(), nullptr);
    auto& first = MakeCamera({0, 0, -10}, 5);
    auto& second = MakeCamera({0, 0, -10}, 5);
    EXPECT_EQ(pk::Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(pk::Camera::Main(), &second);
    // A camera drops out either by its own enabled flag, as the first did, or through its inactive
    // owner.
    second.Owner().SetActive(false);
    EXPECT_EQ(pk::Camera::Main(), nullptr);
}
} // namespace
