/*
 * Checks which sprites reach a frame, in what order and with what screen outline, by reading the
 * draw list that the null backend keeps after engine.Frame(). The fixture wires clock, engine,
 * backend and render system together; a test builds objects, runs a frame and then reads
 * LastFrame(), so a change to the scene shows up after the next Frame() call. A parameterised test
 * reuses the fixture for shape cases, and two plain tests at the end build their own backend to
 * cover a missing camera and a refused screenshot.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/null/NullBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Positions pass through float transforms, so the comparison allows a thousandth of a pixel, or of
// a uv unit.
void ExpectNear(pk::Vector2 actual, pk::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 100x200 screen and a camera of 10 pixels per unit with the world's
// origin at the screen's centre (50, 100).
class SpriteSceneTest : public ::testing::Test {
protected:
    SpriteSceneTest() {
        auto& eye = engine.CreateObject("Camera");
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<pk::Camera>();
        // The size is half the visible height in world units: 20 units over 200 pixels give the 10
        // pixels per unit.
        camera->SetOrthographicSize(10);
        camera->SetBackgroundColor({0, 0, 1, 1});
    }
    // The position is local to the parent: a child at (0, 0) of a board at (2, 0) lands at world
    // (2, 0).
    pk::SpriteRenderer& Sprite(const std::string& name, pk::Vector3 at, pk::SceneObject* parent = nullptr,
                               std::string path = "Sprites/cell") {
        auto& o = engine.CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(at);
        return o.AddComponent<pk::SpriteRenderer>(std::move(path));
    }
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const auto& e : backend.LastFrame().Entries()) {
            // An entry holds the id of its source, not a pointer; an id that Lookup cannot resolve
            // becomes "?", which then fails the name comparison instead of being dereferenced.
            auto* c = static_cast<pk::Component*>(pk::EngineObject::Lookup(e.source));
            names.push_back(c != nullptr ? c->Owner().Name() : "?");
        }
        return names;
    }
    // The index counts entries in sorted order and must be below the frame's entry count.
    std::vector<pk::Vector2> Corners(std::size_t entry) {
        std::vector<pk::Vector2> corners;
        const auto& list = backend.LastFrame();
        for (const auto& v : list.VerticesOf(list.Entries()[entry])) corners.push_back(v.position);
        return corners;
    }

    // Declaration order matters: the engine takes the clock, and the render system takes the
    // engine and the backend, so it is built after them and destroyed before them.
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::NullBackend backend{{100, 200}};
    pk::RenderSystem renderSystem{engine, backend};
    pk::Camera* camera = nullptr;
};

TEST_F(SpriteSceneTest, the_null_backend_keeps_the_sorted_frame) {
    auto& board = engine.CreateObject("Board");
    board.GetTransform().SetLocalPosition({2, 0, 0});
    auto& tile = Sprite("tile", {0, 0, 0}, &board);
    tile.SetSortingOrder(1);
    tile.SetColor({1, 0, 0, 1});
    auto& arrow = Sprite("arrow", {0, 0, 0}, &tile.Owner(), "Sprites/arrow");
    arrow.SetSortingOrder(2);
    Sprite("shadow", {1, 1, 0}, &board).SetSortingOrder(1);      // ties with the tile: after it
    Sprite("backdrop", {0, 0, 0}).SetSortingOrder(-1);
    Sprite("hidden", {0, 0, 0}, &board).Owner().SetActive(false);
    Sprite("off", {0, 0, 0}, &board).SetEnabled(false);
    Sprite("empty", {0, 0, 0}, &board, "");

    engine.Frame();

    EXPECT_EQ(backend.FramesPresented(), 1);
    EXPECT_EQ(backend.LastBackground(), (pk::Color{0, 0, 1, 1}));
    // The orders -1, 1, 1 and 2 decide the sequence, although the backdrop is created after the
    // other three. The inactive object and the disabled renderer add no entry.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"backdrop", "tile", "shadow", "arrow"}));
    const auto& list = backend.LastFrame();
    const auto& tileEntry = list.Entries()[1];
    EXPECT_EQ(list.TextureOf(tileEntry), "Sprites/cell");
    EXPECT_EQ(tileEntry.color, (pk::Color{1, 0, 0, 1}));
    EXPECT_EQ(tileEntry.key, (pk::SortKey{pk::SortingLayers::Default, 1}));
    // A unit sprite around the board's origin at world (2, 0): screen (70, 100).
    const std::vector<pk::Vector2> expected{{65, 105}, {75, 105}, {75, 95}, {65, 95}};
    const auto corners = Corners(1);
    for (std::size_t i = 0; i < 4; ++i) ExpectNear(corners[i], expected[i]);
}

TEST_F(SpriteSceneTest, the_frame_follows_changes_of_the_scene) {
    auto& a = Sprite("a", {0, 0, 0});
    auto& b = Sprite("b", {0, 0, 0});
    engine.Frame();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"a", "b"}));

    // Equal orders fell back to the hierarchy above. Now b has the lower order, 0 against 5, and
    // is the first sibling too.
    a.SetSortingOrder(5);
    b.Owner().SetAsFirstSibling();
    engine.Frame();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"b", "a"}));

    pk::Destroy(a.Owner());
    engine.Frame();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"b"}));
}

struct ShapeCase {
    // Becomes the suffix of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    pk::Vector2 size, pivot;
    bool flipX, flipY;
    // In degrees, counterclockwise: a quarter turn takes the centred sprite's top-left offset
    // (-10, 5) to (-5, -10), which is screen (45, 90).
    float turn;
    pk::Vector3 scale;
    std::vector<pk::Vector2> corners;  // top-left, top-right, bottom-right, bottom-left
    // Paired with corners by index. (0, 0) belongs to the top-left corner, so v grows downwards
    // while screen y grows upwards.
    std::vector<pk::Vector2> uv;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures; it
// must stay in the same namespace as ShapeCase.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class SpriteShapeTest : public SpriteSceneTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(SpriteShapeTest, outline_follows_size_pivot_flip_and_transform) {
    const ShapeCase& c = GetParam();
    auto& s = Sprite("s", {0, 0, 0});
    s.SetSize(c.size);
    s.SetPivot(c.pivot);
    s.SetFlipX(c.flipX);
    s.SetFlipY(c.flipY);
    s.GetTransform().SetLocalRotation(c.turn);
    s.GetTransform().SetLocalScale(c.scale);
    engine.Frame();
    const auto& list = backend.LastFrame();
    // Fatal, because the code below reads entry 0.
    ASSERT_EQ(list.Size(), 1u);
    const auto v = list.VerticesOf(list.Entries()[0]);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(v[i].position, c.corners[i]);
        ExpectNear(v[i].uv, c.uv[i]);
    }
}

const std::vector<pk::Vector2> kUv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// With 10 pixels per unit and the pivot at screen (50, 100), a 2x1 sprite is 20x10 pixels.
// Flipping x about a left pivot moves its span from 50-70 to 30-50. The corners are still listed
// from the left, so the flip also shows in u running from 1 to 0. A flip about the centre leaves
// the outline alone and changes the uv.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteShapeTest,
    ::testing::Values(
        ShapeCase{"centred", {2, 1}, {0.5f, 0.5f}, false, false, 0, {1, 1, 1},
                  {{40, 105}, {60, 105}, {60, 95}, {40, 95}}, kUv},
        ShapeCase{"bottom_left_pivot", {2, 1}, {0, 0}, false, false, 0, {1, 1, 1},
                  {{50, 110}, {70, 110}, {70, 100}, {50, 100}}, kUv},
        ShapeCase{"flip_x_mirrors_about_the_pivot", {2, 1}, {0, 0}, true, false, 0, {1, 1, 1},
                  {{30, 110}, {50, 110}, {50, 100}, {30, 100}}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        ShapeCase{"flip_y", {2, 1}, {0.5f, 0.5f}, false, true, 0, {1, 1, 1},
                  {{40, 105}, {60, 105}, {60, 95}, {40, 95}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        ShapeCase{"quarter_turn", {2, 1}, {0.5f, 0.5f}, false, false, 90, {1, 1, 1},
                  {{45, 90}, {45, 110}, {55, 110}, {55, 90}}, kUv},
        ShapeCase{"scaled", {1, 1}, {0.5f, 0.5f}, false, false, 0, {3, 2, 1},
                  {{35, 110}, {65, 110}, {65, 90}, {35, 90}}, kUv}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteWithoutCameraTest, world_sprites_wait_for_a_camera) {
    pk::Log::Capture log;
    pk::ManualClock clock;
    pk::Engine engine(clock);
    pk::NullBackend backend;
    pk::RenderSystem renderSystem(engine, backend);
    // A screen of UI alone, like the loading screen, draws without a camera.
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<pk::Canvas>();
    engine.CreateObject("Bar", &canvas).AddComponent<pk::Image>();
    engine.Frame();
    EXPECT_EQ(backend.LastFrame().Size(), 1u);
    EXPECT_EQ(log.Count("no active camera"), 0);

    engine.CreateObject("s").AddComponent<pk::SpriteRenderer>("Sprites/cell");
    engine.Frame();
    // The second frame without a camera shows that the message is logged once, not once per frame.
    engine.Frame();
    EXPECT_EQ(backend.LastFrame().Size(), 1u) << "the sprite waits";
    EXPECT_EQ(backend.LastBackground(), pk::Color::Black());
    EXPECT_EQ(log.Count("no active camera"), 1);

    // The sprite made earlier now joins the bar without being touched, which gives two entries.
    engine.CreateObject("Camera").AddComponent<pk::Camera>();
    engine.Frame();
    EXPECT_EQ(backend.LastFrame().Size(), 2u);
}

TEST(NullBackendTest, screenshots_are_refused_with_an_error) {
    pk::Log::Capture log;
    pk::NullBackend backend;
    // The refusal has to be visible in both places, the return value and the error log.
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("no screenshot", pk::LogLevel::Error));
}
} // namespace
