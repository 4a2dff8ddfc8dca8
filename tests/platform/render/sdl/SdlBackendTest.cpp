/*
 * Draws through the SDL backend into a hidden window, saves a screenshot and compares single
 * pixels with the expected colours; texture reads, rasterisations and held sizes are checked
 * through the backend's texture cache. Some tests build scene objects and run engine.Frame(),
 * others hand a DrawList straight to Present(). Draw lists measure y from the bottom of the screen
 * and screenshots count rows from the top, so screen y corresponds to row 320 - y. The resource
 * root is shared by the whole process: tests that point it at their own folder must set it back.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/sdl/RgbaImage.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IMeshModifier.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>

namespace {
using Pixel = pk::RgbaImage::Pixel;

// Channels are in the order red, green, blue, alpha. Blue is also the background in the scenes and
// Present() calls below, so a blue pixel means that nothing covered it.
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
// What the backend draws in place of a texture it cannot load.
constexpr Pixel kMagenta{255, 0, 255, 255};

// A 180x320 screen on the dummy video driver's software renderer; the camera
// shows one world unit per pixel with the origin at the screen's centre.
class SdlBackendTest : public ::testing::Test {
protected:
    // The variable has to be set before SDL starts its video subsystem, which makes this a
    // suite-level step ahead of the first window. The last argument overwrites a value already in
    // the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    // Window, backend and render system are built in this order because the later ones use the
    // earlier ones. A failed ASSERT here makes GoogleTest skip the test body, while TearDown still
    // runs.
    void SetUp() override {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        window = pk::SdlWindow::Open({.title = "test", .width = 180, .height = 320, .hidden = true});
        ASSERT_NE(window, nullptr);
        backend = std::make_unique<pk::SdlBackend>(window->Renderer(), pk::Vector2{180, 320});
        ASSERT_TRUE(backend->Ready());
        renderSystem = std::make_unique<pk::RenderSystem>(engine, *backend);
        auto& eye = engine.CreateObject("Camera");
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        auto& camera = eye.AddComponent<pk::Camera>();
        // Half of the 320 pixel height, so 320 world units cover 320 pixels.
        camera.SetOrthographicSize(160);
        camera.SetBackgroundColor({0, 0, 1, 1});
    }
    void TearDown() override {
        // Reverse order of creation: the render system refers to the backend, and the backend
        // draws with the window's renderer. The engine is a member and outlives all three.
        renderSystem.reset();
        backend.reset();
        window.reset();
        std::error_code ignored;
        // The error_code overload does not throw on a file system error, and a test that never
        // took a screenshot has no file to remove.
        std::filesystem::remove(shot, ignored);
    }

    pk::SpriteRenderer& Sprite(std::string path, pk::Vector3 at, float size, pk::Color color, int order = 0) {
        // The path doubles as the object's name, so it is read here before being moved into the
        // renderer below.
        auto& o = engine.CreateObject(path);
        o.GetTransform().SetLocalPosition(at);
        auto& s = o.AddComponent<pk::SpriteRenderer>(std::move(path), color);
        s.SetSize({size, size});
        s.SetSortingOrder(order);
        return s;
    }
    // Screen pixel (x from the left, y from the top) of the last frame.
    pk::RgbaImage Screenshot() {
        EXPECT_TRUE(backend->SaveScreenshot(shot));
        auto image = pk::RgbaImage::ReadPng(shot);
        EXPECT_TRUE(image);
        // A failed read is already recorded by the expectation above; the 1x1 image lets the
        // function return without dereferencing an empty optional.
        return image ? std::move(*image) : pk::RgbaImage(1, 1);
    }

    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    std::filesystem::path shot = std::filesystem::temp_directory_path() / ("render-sdl-test-" + std::to_string(getpid()) + ".png");
    pk::ManualClock clock;
    pk::Engine engine{clock};
    std::unique_ptr<pk::SdlWindow> window;
    std::unique_ptr<pk::SdlBackend> backend;
    std::unique_ptr<pk::RenderSystem> renderSystem;
};

TEST_F(SdlBackendTest, screenshot_shows_sprites_where_the_camera_puts_them) {
    // Left of centre a red square; over its right half a green one, drawn
    // later by its order although it comes first in the hierarchy.
    Sprite("Sprites/pixel", {10, 0, 0}, 20, {0, 1, 0, 1}, 2);
    // Red covers columns 60-100 and rows 140-180, green columns 90-110 and rows 150-170, so they
    // overlap in columns 90-100.
    Sprite("Sprites/pixel", {-10, 0, 0}, 40, {1, 0, 0, 1}, 1);
    engine.Frame();

    const pk::RgbaImage image = Screenshot();
    ASSERT_EQ(image.Width(), 180);
    ASSERT_EQ(image.Height(), 320);
    EXPECT_EQ(image.At(65, 160), kRed);     // world (-25, 0)
    EXPECT_EQ(image.At(95, 160), kGreen);   // world (5, 0): both overlap there
    EXPECT_EQ(image.At(95, 145), kRed);     // world (5, 15): red only
    EXPECT_EQ(image.At(5, 5), kBlue);
    EXPECT_EQ(image.At(150, 160), kBlue);
    EXPECT_EQ(image.At(90, 300), kBlue);
}

TEST_F(SdlBackendTest, svg_sprites_are_tinted_and_read_once) {
    Sprite("Sprites/cell", {-40, 0, 0}, 40, {1, 0, 0, 1});
    Sprite("Sprites/cell", {40, 0, 0}, 80, {0, 1, 0, 1});  // larger: rasterised again, not read again
    // Repeated frames would show up in the read count below if a frame read the file again.
    for (int i = 0; i < 3; ++i) engine.Frame();

    const pk::RgbaImage image = Screenshot();
    EXPECT_EQ(image.At(50, 160), kRed);
    EXPECT_EQ(image.At(130, 160), kGreen);
    // The larger sprite is centred on column 130 and covers columns 90-170 and rows 120-200, so
    // this is 5 rows below its top edge.
    EXPECT_EQ(image.At(130, 125), kGreen);  // near the middle of the top edge
    EXPECT_EQ(image.At(93, 123), kBlue);    // the rounded corner leaves the background
    // Two sizes and three frames share one read of the file.
    EXPECT_EQ(backend->Textures().FileReads(), 1u);
}

TEST_F(SdlBackendTest, missing_texture_is_logged_once_and_drawn_magenta) {
    pk::Log::Capture log;
    Sprite("Sprites/no_such_sprite", {0, 0, 0}, 20, {0, 1, 0, 1});
    engine.Frame();
    // The second frame draws the same missing texture again, yet the error count below stays at
    // one.
    engine.Frame();

    const pk::RgbaImage image = Screenshot();
    // Pure magenta shows that the sprite's green tint is not applied: multiplying the two would
    // give black.
    EXPECT_EQ(image.At(90, 160), kMagenta);
    EXPECT_EQ(image.At(90, 100), kBlue);
    EXPECT_EQ(log.Count("Sprites/no_such_sprite", pk::LogLevel::Error), 1);
}

TEST_F(SdlBackendTest, refused_resource_path_is_drawn_magenta_too) {
    pk::Log::Capture log;
    // The path climbs out of the resource root, so it is refused as a path rather than looked up
    // and not found.
    Sprite("../outside", {0, 0, 0}, 20, {0, 1, 0, 1});
    engine.Frame();
    EXPECT_EQ(Screenshot().At(90, 160), kMagenta);
    EXPECT_TRUE(log.Contains("../outside", pk::LogLevel::Error));
}

TEST_F(SdlBackendTest, clips_and_strips_from_the_draw_list) {
    pk::DrawList list;
    pk::Quad q;
    q.corners = {pk::Vector2{0, 320}, {180, 320}, {180, 0}, {0, 0}};  // the whole screen
    q.color = {1, 0, 0, 1};
    // Covers x 10-40 and y 20-60, which is rows 260-300 of the screenshot.
    q.clip = pk::Rect{10, 20, 30, 40};                                  // screen, from the bottom-left
    list.AddQuad({0, 0}, q);
    // Each point gives position, width and colour. A width of 10 around y 250 spans y 245-255, so
    // row 70 is on the line and row 60 is outside it.
    const pk::StripPoint line[] = {{{100, 250}, 10, {0, 1, 0, 1}}, {{170, 250}, 10, {0, 1, 0, 1}}};
    // The higher key places the strip after the full-screen quad, which is clipped to its corner
    // anyway.
    list.AddStrip({0, 1}, line);
    list.Sort();
    backend->Present(list, {0, 0, 1, 1});

    const pk::RgbaImage image = Screenshot();
    EXPECT_EQ(image.At(25, 280), kRed);     // inside the clip: screen (25, 40)
    EXPECT_EQ(image.At(25, 250), kBlue);    // above it
    EXPECT_EQ(image.At(50, 280), kBlue);    // right of it
    EXPECT_EQ(image.At(135, 70), kGreen);   // on the strip: screen (135, 250)
    EXPECT_EQ(image.At(135, 60), kBlue);    // beside it
}

TEST_F(SdlBackendTest, half_transparent_tint_blends_with_what_is_below) {
    Sprite("Sprites/pixel", {0, 0, 0}, 40, {1, 0, 0, 0.5f});
    engine.Frame();
    const Pixel p = Screenshot().At(90, 160);
    // Half of red's 255 over half of the background's blue 255 gives about 128 and 127; the
    // tolerance of 2 absorbs rounding.
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[1], 0);
    EXPECT_NEAR(p[2], 127, 2);
}

// A quad of screen pixels, from its bottom-left corner.
pk::Quad ScreenQuad(float x, float y, float size, std::string_view texture, pk::Color color, bool greyscale) {
    pk::Quad q;
    // Top-left, top-right, bottom-right, bottom-left, with y upwards. ScreenQuad(10, 200, 40, ...)
    // spans y 200-240, so rows 80-120, and its middle is pixel (30, 100).
    q.corners = {pk::Vector2{x, y + size}, {x + size, y + size}, {x + size, y}, {x, y}};
    q.texture = texture;
    q.color = color;
    q.greyscale = greyscale;
    return q;
}

// Neighbouring channels may differ by one step, which leaves room for rounding in the blend.
bool IsGrey(Pixel p) { return std::abs(p[0] - p[1]) <= 1 && std::abs(p[1] - p[2]) <= 1; }

TEST_F(SdlBackendTest, greyscale_draws_the_luminance_of_texture_and_tint_keeping_alpha) {
    // Red art of both kinds the cache reads, in a folder of their own.
    const std::filesystem::path root = shot.parent_path() / ("render-sdl-grey-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Sprites");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // backend reads it.
    std::ofstream(root / "Sprites/red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"><rect width="1" height="1" fill="#ff0000"/></svg>)";
    pk::RgbaImage red(4, 4);
    // Sixteen pixels of four bytes each fill the 4x4 image.
    for (int i = 0; i < 16; ++i) std::copy(kRed.begin(), kRed.end(), red.Data() + i * 4);
    ASSERT_TRUE(red.WritePng(root / "Sprites/redpng.png"));
    std::ofstream(root / "Sprites/white.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"><rect width="1" height="1" fill="#ffffff"/></svg>)";
    pk::Resources::SetRoot(root);

    pk::DrawList list;
    list.AddQuad({}, ScreenQuad(10, 200, 40, "Sprites/red", pk::Color::White(), false));
    list.AddQuad({}, ScreenQuad(60, 200, 40, "Sprites/red", pk::Color::White(), true));
    list.AddQuad({}, ScreenQuad(10, 100, 40, "Sprites/redpng", pk::Color::White(), false));
    list.AddQuad({}, ScreenQuad(60, 100, 40, "Sprites/redpng", pk::Color::White(), true));
    list.AddQuad({}, ScreenQuad(110, 100, 40, "Sprites/white", {1, 0, 0, 0.5f}, true));  // over the blue
    list.AddQuad({}, ScreenQuad(110, 200, 40, "", {1, 0, 0, 1}, true));
    backend->Present(list, {0, 0, 1, 1});
    const pk::RgbaImage image = Screenshot();
    // The screenshot is already in memory, so the root goes back and the folder is removed before
    // the checks run.
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    std::filesystem::remove_all(root);

    EXPECT_EQ(image.At(30, 100), kRed) << "the colour texture stays as it was";
    EXPECT_EQ(image.At(30, 200), kRed);
    // The middles of the three quads drawn grey at full alpha.
    for (const auto& [x, y] : {std::pair{80, 100}, {80, 200}, {130, 100}}) {
        const Pixel p = image.At(x, y);
        EXPECT_TRUE(IsGrey(p)) << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
        // 0.299 * 255 is about 76.
        EXPECT_NEAR(p[0], 76, 2);  // red's luminance
    }
    // Alpha 0.5 still applies to the grey: half of 76 is 38 in each channel, and half of the blue
    // background adds 128 to the last.
    const Pixel half = image.At(130, 200);
    EXPECT_NEAR(half[0], 38, 2);
    EXPECT_NEAR(half[1], 38, 2);
    EXPECT_NEAR(half[2], 38 + 128, 2);
}

TEST_F(SdlBackendTest, textures_idle_for_a_while_are_let_go_and_made_again_alike_when_next_drawn) {
    // Art of both kinds in a folder of its own, a grey copy of one too.
    const std::filesystem::path root = shot.parent_path() / ("render-sdl-idle-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Sprites");
    // The rectangle fills the upper half of the 2x2 picture; the lower half stays transparent.
    std::ofstream(root / "Sprites/red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" height="1" fill="#ff0000"/></svg>)";
    pk::RgbaImage green(4, 4);
    for (int i = 0; i < 16; ++i) std::copy(kGreen.begin(), kGreen.end(), green.Data() + i * 4);
    ASSERT_TRUE(green.WritePng(root / "Sprites/green.png"));
    pk::Resources::SetRoot(root);

    pk::DrawList art;
    art.AddQuad({}, ScreenQuad(10, 200, 40, "Sprites/red", pk::Color::White(), false));
    art.AddQuad({}, ScreenQuad(60, 200, 40, "Sprites/red", pk::Color::White(), true));
    art.AddQuad({}, ScreenQuad(10, 100, 40, "Sprites/green", pk::Color::White(), false));
    pk::DrawList nothing;
    // A reference to the live cache, so its counters change with later Present() calls; that is
    // why the counts to compare with are copied below.
    const auto& textures = backend->Textures();

    // Drawn every frame: kept.
    for (std::uint64_t i = 0; i < pk::SdlTextureCache::kIdleFrames + 60; ++i) backend->Present(art, {0, 0, 1, 1});
    const pk::RgbaImage first = Screenshot();
    const std::size_t reads = textures.FileReads(), rasters = textures.Rasterisations();
    EXPECT_EQ(reads, 2u);
    // Two paths are held although three quads are drawn: the grey copy does not count separately.
    EXPECT_EQ(textures.HeldTextures(), 2u);

    // Stops 60 frames short of the limit, and the 120 frames after it go 60 beyond. kIdleFrames
    // must be at least 60, or the unsigned bound wraps round to a huge number.
    for (std::uint64_t i = 0; i < pk::SdlTextureCache::kIdleFrames - 60; ++i) backend->Present(nothing, {0, 0, 1, 1});
    EXPECT_EQ(textures.HeldTextures(), 2u) << "not idle long enough";
    for (int i = 0; i < 120; ++i) backend->Present(nothing, {0, 0, 1, 1});
    EXPECT_EQ(textures.HeldTextures(), 0u);

    backend->Present(art, {0, 0, 1, 1});
    const pk::RgbaImage again = Screenshot();
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    std::filesystem::remove_all(root);

    EXPECT_EQ(textures.HeldTextures(), 2u);
    EXPECT_EQ(textures.FileReads(), reads + 1) << "the PNG is read again, the SVG's text was kept";
    // The redraw repeats the same set of rasterisations, so the total is twice the copied count.
    EXPECT_EQ(textures.Rasterisations(), 2 * rasters) << "colour and grey rasterised again";
    int differing = 0;
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x) differing += first.At(x, y) != again.At(x, y);
    // The textures made the second time must match the first ones in every pixel, not just at
    // sample points.
    EXPECT_EQ(differing, 0);
    // The quad covers rows 80-120, so row 90 is in the painted upper half and row 110 in the
    // transparent lower one.
    EXPECT_EQ(again.At(30, 90), kRed);
    EXPECT_NEAR(again.At(80, 90)[1], 76, 2);  // the grey copy
    EXPECT_EQ(again.At(30, 110), kBlue);  // the empty half of the SVG
    EXPECT_EQ(again.At(30, 200), kGreen);
}

// Art for the raster-size cases, in a folder of its own: a 40x40 frame (green
// border 10 wide around a red middle), one colour throughout, and two colours.
class RasterSizeTest : public SdlBackendTest {
protected:
    void SetUp() override {
        // Runs first because the base SetUp sets the root to the shared assets, which would undo
        // the SetRoot call at the end.
        SdlBackendTest::SetUp();
        std::filesystem::create_directories(root / "Sprites");
        std::ofstream(root / "Sprites/frame.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#00ff00"/>)"
               R"(<rect x="10" y="10" width="20" height="20" fill="#ff0000"/></svg>)";
        std::ofstream(root / "Sprites/white.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"><rect width="1" height="1" fill="#ffffff"/></svg>)";
        std::ofstream(root / "Sprites/half.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" height="1" fill="#ff0000"/></svg>)";
        pk::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root leaves the folder before the folder is deleted, and the base closes the window
        // last.
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        std::filesystem::remove_all(root);
        SdlBackendTest::TearDown();
    }
    // Built from shot, which is ready by then because base class members are initialised first.
    const std::filesystem::path root = shot.parent_path() / ("render-sdl-raster-" + std::to_string(getpid()));
};

TEST_F(RasterSizeTest, a_sliced_image_is_rasterised_for_its_corners_not_its_drawn_size) {
    pk::UiSystem ui(engine, backend->ScreenSize());
    auto& canvasObject = engine.CreateObject("Canvas");
    // A reference resolution equal to the screen size keeps canvas units and pixels one to one, so
    // the size delta below is also the panel's size in pixels.
    canvasObject.AddComponent<pk::Canvas>().SetReferenceResolution(backend->ScreenSize());
    auto& panel = engine.CreateObject("Panel", &canvasObject);
    pk::RectTransform::Of(panel).SetSizeDelta({160, 300});  // centred: screen columns 10-170, rows 10-310
    panel.AddComponent<pk::Image>("Sprites/frame", pk::Color::White()).Sliced({10, 10, 10, 10});
    engine.Frame();

    // Corners drawn at their own size need the image's own 40 pixels.
    EXPECT_EQ(backend->Textures().HeldSize("Sprites/frame"), (std::pair{40, 40}));
    const pk::RgbaImage image = Screenshot();
    // The 10 pixel corners are not stretched, so pixel (14, 14) lies 4 pixels inside the green
    // corner.
    EXPECT_EQ(image.At(14, 14), kGreen);
    EXPECT_EQ(image.At(90, 14), kGreen);  // the top edge, stretched
    EXPECT_EQ(image.At(90, 160), kRed);   // the middle, stretched both ways
    EXPECT_EQ(image.At(5, 160), kBlue);
}

TEST_F(RasterSizeTest, raster_size_follows_the_share_of_the_texture_drawn) {
    struct Case {
        const char* name;
        const char* texture;
        float u1;  // the quad shows u from 0 to this
        pk::Stretch stretch;
        // Width and height of the raster the cache should hold afterwards; the 150 pixel quads
        // expect 160.
        std::pair<int, int> held;
    };
    const Case cases[] = {
        {"two colours at the drawn size", "Sprites/half", 1, pk::Stretch::None, {160, 160}},
        {"a quarter of it across 40 pixels needs 160", "Sprites/half", 0.25f, pk::Stretch::None, {160, 160}},
        {"stretched one way, sized by the other", "Sprites/half", 1, pk::Stretch::U, {160, 160}},
        {"stretched both ways and drawn no other way: its drawn size", "Sprites/frame", 1, pk::Stretch::Both, {160, 160}},
        {"one colour throughout: the smallest", "Sprites/white", 1, pk::Stretch::None, {16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend per case starts with an empty texture cache, so the held size comes from
        // this case alone. It shares the window's renderer with the fixture's backend.
        pk::SdlBackend fresh(window->Renderer(), backend->ScreenSize());
        pk::Quad quad = ScreenQuad(10, 10, 150, c.texture, pk::Color::White(), false);
        if (c.u1 < 1) {
            // Narrows the quad to 40 pixels but keeps its height of 150. Showing a quarter of the
            // texture there means the whole width would span 40 / 0.25 = 160 pixels.
            quad.corners = {pk::Vector2{10, 160}, {50, 160}, {50, 10}, {10, 10}};
            quad.uv = {{{0, 0}, {c.u1, 0}, {c.u1, 1}, {0, 1}}};
        }
        quad.stretch = c.stretch;
        pk::DrawList list;
        list.AddQuad({}, quad);
        fresh.Present(list, {0, 0, 1, 1});
        EXPECT_EQ(fresh.Textures().HeldSize(c.texture), c.held);
        // Drawn, not missing: the left column's top is the art's own colour.
        ASSERT_TRUE(fresh.SaveScreenshot(shot));
        const auto image = pk::RgbaImage::ReadPng(shot);
        ASSERT_TRUE(image);
        // Row 175 is screen y 145, inside the quad's 10-160. Magenta would mean a texture that
        // failed to load, blue a quad that was not drawn.
        EXPECT_NE(image->At(12, 175), kMagenta);
        EXPECT_NE(image->At(12, 175), kBlue);
    }
}

TEST_F(RasterSizeTest, a_one_colour_image_is_kept_small_in_the_raster_cache_too) {
    const std::filesystem::path kept = root / "kept";
    pk::DrawList list;
    list.AddQuad({}, ScreenQuad(10, 10, 150, "Sprites/white", pk::Color::White(), false));
    // The first pass fills the folder; the second uses a new backend with nothing in memory, so
    // zero rasterisations mean that the image came from disk.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "rasterised" : "read back from the cache");
        pk::SdlBackend fresh(window->Renderer(), backend->ScreenSize());
        // Set before Present(), which is when the texture is made.
        fresh.SetRasterCache(kept);
        fresh.Present(list, {0, 0, 1, 1});
        EXPECT_EQ(fresh.Textures().HeldSize("Sprites/white"), (std::pair{16, 16}));
        EXPECT_EQ(fresh.Textures().Rasterisations(), run == 0 ? 1u : 0u);
    }
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(kept)) bytes += file.file_size();
    // The limit is 2048 bytes, twice a raw 16x16 image; a raw 160x160 one would take 102400.
    EXPECT_LT(bytes, 2u * 16 * 16 * 4) << "a screen's worth of one colour kept on disk";
}

// Recolours a graphic from red at its lowest vertices to green at its highest.
class RedToGreen : public pk::Component, public pk::IMeshModifier {
public:
    void ModifyMesh(std::vector<pk::Vertex>& vertices) override {
        // Vertices get one of two pure colours, with y 0 counting as high; the shades between come
        // from the renderer's interpolation. The test is on the sign of y, so it needs a graphic
        // that extends to both sides of its origin.
        for (pk::Vertex& v : vertices) v.color = v.position.y < 0 ? pk::Color{1, 0, 0, 1} : pk::Color{0, 1, 0, 1};
    }
};

TEST_F(SdlBackendTest, a_mesh_modifier_draws_a_vertical_gradient) {
    pk::UiSystem ui(engine, backend->ScreenSize());
    auto& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<pk::Canvas>().SetReferenceResolution(backend->ScreenSize());
    auto& bar = engine.CreateObject("Bar", &canvasObject);
    pk::RectTransform::Of(bar).SetSizeDelta({100, 200});  // centred: screen rows 60-260
    bar.AddComponent<pk::Image>();
    bar.AddComponent<RedToGreen>();
    engine.Frame();

    const pk::RgbaImage image = Screenshot();
    const Pixel low = image.At(90, 250), middle = image.At(90, 160), high = image.At(90, 70);
    // Row 250 is 10 rows above the bar's lower edge, 5% of its 200 rows, so green is about 13 and
    // red about 242. Row 70 mirrors that at the top.
    EXPECT_GT(low[0], 230);
    EXPECT_LT(low[1], 25);
    EXPECT_NEAR(middle[0], 128, 4);
    EXPECT_NEAR(middle[1], 128, 4);
    EXPECT_LT(high[0], 25);
    EXPECT_GT(high[1], 230);
    // Walks upwards from row 250 and requires more green at each step of 10 rows, about 13 levels
    // apart, so a hard edge between two flat colours would fail.
    for (int y = 250; y > 70; y -= 10) EXPECT_LT(image.At(90, y)[1], image.At(90, y - 10)[1]) << "row " << y;
    EXPECT_EQ(image.At(20, 160), kBlue);
}

TEST_F(SdlBackendTest, unwritable_screenshot_is_an_error) {
    pk::Log::Capture log;
    engine.Frame();
    // The parent folder does not exist, so the file cannot be created; the path must appear in the
    // error log.
    EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains("/nonexistent-folder/shot.png", pk::LogLevel::Error));
}

TEST(SdlWindowTest, close_request_is_seen_once_asked) {
    // This test does not use the fixture, so it selects the dummy driver itself before opening a
    // window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = pk::SdlWindow::Open({.title = "test", .width = 90, .height = 160, .hidden = true});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Software());
    EXPECT_FALSE(window->PollCloseRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes into SDL's event queue, where the next poll finds it.
    SDL_PushEvent(&quit);
    EXPECT_TRUE(window->PollCloseRequested());
    // One event was pushed, yet the second poll still reports it: the window remembers the request
    // once it has been seen.
    EXPECT_TRUE(window->PollCloseRequested());
}
} // namespace
