/*
 * Draws text and coloured quads through the SDL backend without a visible window and judges the
 * result by counting pixels in a screenshot. A test fills a draw list and hands it to Present,
 * which sorts, draws, saves a PNG and reads it back; Inside and Outside then tell where a colour
 * landed. Draw coordinates run upwards from the bottom, image rows downwards from the top, so y
 * 300 on the 320 high screen is row 20. The counters of the backend's text cache show whether a
 * string was rendered anew, reused or let go.
 */
#include "platform/engine/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/sdl/FontFiles.h"
#include "platform/render/sdl/RgbaImage.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"

#include "platform/ui/sdl/TtfFontCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
using Pixel = pk::RgbaImage::Pixel;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Box {
    int left, top, right, bottom;  // pixels from the top-left, right and bottom excluded
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A 180x320 screen on the dummy video driver's software renderer; frames
// are draw lists handed to the backend directly.
class SdlTextTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the driver is set before SetUp opens a window.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(kFont)) << "fonts-dejavu-core is needed";
        window = pk::SdlWindow::Open({.title = "test", .width = 180, .height = 320, .hidden = true});
        ASSERT_NE(window, nullptr);
        // The backend is built on the window's renderer, so the window comes first here and goes
        // last in TearDown.
        backend = std::make_unique<pk::SdlBackend>(window->Renderer(), pk::Vector2{180, 320});
        ASSERT_TRUE(backend->Ready());
    }
    void TearDown() override {
        backend.reset();
        window.reset();
        // With an error code the removal does not throw, so a test that stopped before its first
        // screenshot still tears down quietly.
        std::error_code ignored;
        std::filesystem::remove(shot, ignored);
    }
    pk::RgbaImage Present(pk::DrawList& list) {
        list.Sort();
        backend->Present(list, {0, 0, 1, 1});
        EXPECT_TRUE(backend->SaveScreenshot(shot));
        auto image = pk::RgbaImage::ReadPng(shot);
        EXPECT_TRUE(image);
        // By now a failed read has marked the test as failed; the 1x1 image only gives the
        // function something to return.
        return image ? std::move(*image) : pk::RgbaImage(1, 1);
    }
    static void AddQuad(pk::DrawList& list, int order, float left, float bottom, float right, float top, pk::Color color) {
        pk::Quad q;
        // Clockwise from the top left with y upwards, so top must be the larger number: bottom 0
        // and top 275 cover rows 45 to 319.
        q.corners = {pk::Vector2{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        q.color = color;
        list.AddQuad({0, order}, q);
    }
    // Pixels of exactly the colour inside the box.
    static int Inside(const pk::RgbaImage& image, Pixel color, Box box) {
        // Only exact matches count, so the blended pixels on glyph edges are missed. Callers
        // therefore ask for more than a round number, not for an exact count.
        int count = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) count += image.At(x, y) == color;
        return count;
    }
    // Pixels outside every box that lean towards the colour (edges included).
    static int Outside(const pk::RgbaImage& image, Pixel color, std::vector<Box> boxes = {}) {
        int count = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                if (std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Contains(x, y); })) continue;
                const Pixel p = image.At(x, y);
                int near = 0;
                // Red, green and blue must each be less than 100 away; alpha is not compared. A
                // glyph edge of (160, 95, 0) still counts as red, being 95 off in two channels,
                // while (155, 100, 0) does not.
                for (int c = 0; c < 3; ++c) near += std::abs(int{p[c]} - int{color[c]}) < 100;
                count += near == 3;
            }
        return count;
    }

    // The process id keeps test processes running side by side from overwriting each other's
    // screenshot.
    std::filesystem::path shot = std::filesystem::temp_directory_path() / ("render-text-test-" + std::to_string(getpid()) + ".png");
    std::unique_ptr<pk::SdlWindow> window;
    std::unique_ptr<pk::SdlBackend> backend;
};

TEST_F(SdlTextTest, a_run_is_drawn_in_its_colour_from_its_top_left_in_its_place_among_shapes) {
    pk::DrawList list;
    AddQuad(list, 0, 0, 0, 180, 320, {0, 1, 0, 1});  // green under the text
    // Screen y is from the bottom: the run's top is 20 pixels below the top edge.
    list.AddText({0, 1}, {kFont, 40, "HH", {20, 300}}, {1, 0, 0, 1});
    AddQuad(list, 2, 0, 0, 180, 275, {0, 0, 1, 1});  // blue from 45 pixels below the top: over the lower part of the first run
    list.AddText({0, 3}, {kFont, 40, "HH", {20, 100}}, {1, 0, 0, 1});

    const pk::RgbaImage image = Present(list);
    // "HH" at 40 pixels: two capitals about 30 wide, the line about 47 high.
    const Box upper{20, 20, 100, 70}, lower{20, 220, 100, 270};
    EXPECT_GT(Inside(image, kRed, Box{20, 20, 100, 45}), 100);
    EXPECT_EQ(Inside(image, kRed, Box{20, 45, 100, 70}), 0);  // under the later blue
    EXPECT_GT(Inside(image, kRed, lower), 300);             // over it
    EXPECT_EQ(Outside(image, kRed, {upper, lower}), 0);
    EXPECT_EQ(image.At(5, 5), kGreen);
    // Row 315 lies in the blue quad, which starts at row 45; row 5 above is in the strip where
    // only green was drawn.
    EXPECT_EQ(image.At(5, 315), kBlue);
    EXPECT_EQ(image.At(150, 40), kGreen);  // right of the first run
}

TEST_F(SdlTextTest, a_clip_cuts_the_run_and_one_texture_serves_every_colour) {
    pk::DrawList list;
    // The run starts at x 20 and the clip ends at x 50, so about the first capital is left.
    list.AddText({0, 0}, {kFont, 40, "HH", {20, 300}}, {1, 0, 0, 1}, pk::Rect{0, 0, 50, 320});
    const pk::RgbaImage clipped = Present(list);
    EXPECT_GT(Inside(clipped, kRed, Box{20, 20, 50, 70}), 100);
    EXPECT_EQ(Outside(clipped, kRed, {Box{20, 20, 50, 70}}), 0);

    pk::DrawList green;
    green.AddText({0, 0}, {kFont, 40, "HH", {20, 300}}, {0, 1, 0, 1});
    const pk::RgbaImage image = Present(green);
    EXPECT_GT(Inside(image, kGreen, Box{20, 20, 100, 70}), 300);
    EXPECT_EQ(Outside(image, kGreen, {Box{20, 20, 100, 70}}), 0);
    EXPECT_EQ(Outside(image, kRed), 0);
    // Two presents, one clipped and red, the other whole and green, still make one render: neither
    // clip nor colour may lead to a second texture.
    EXPECT_EQ(backend->Texts().Renders(), 1u);
    EXPECT_EQ(backend->Texts().CachedStrings(), 1u);
}

TEST_F(SdlTextTest, the_cache_keeps_the_most_recent_strings_up_to_its_bound) {
    const std::size_t total = pk::SdlTextCache::kMaxStrings + 40;
    pk::DrawList list;
    // The numbers all differ, so each needs its own render, and they share one sort key. The check
    // below that the last 100 stay relies on equal keys being drawn in the order they were added.
    for (std::size_t i = 0; i < total; ++i) list.AddText({0, 0}, {kFont, 12, std::to_string(i), {0, 320}}, {1, 0, 0, 1});
    list.AddText({0, 1}, {kFont, 40, "HH", {20, 300}}, {1, 0, 0, 1});
    const pk::RgbaImage image = Present(list);
    EXPECT_EQ(backend->Texts().CachedStrings(), pk::SdlTextCache::kMaxStrings);
    // One render for each number and one for "HH": no string is rendered twice, though 41 more are
    // drawn than the cache may hold.
    EXPECT_EQ(backend->Texts().Renders(), total + 1);
    EXPECT_GT(Inside(image, kRed, Box{20, 20, 100, 70}), 300);  // the newest is drawn whatever was let go

    // The most recent stay: drawing them again renders nothing new.
    pk::DrawList again;
    // With "HH" drawn after them, these are among the 101 latest strings, so the check needs a
    // bound of at least 101.
    for (std::size_t i = total - 100; i < total; ++i) again.AddText({0, 0}, {kFont, 12, std::to_string(i), {0, 320}}, {1, 0, 0, 1});
    Present(again);
    EXPECT_EQ(backend->Texts().Renders(), total + 1);
}

TEST_F(SdlTextTest, strings_idle_for_a_while_are_let_go_and_rendered_again_alike) {
    pk::DrawList text;
    text.AddText({0, 0}, {kFont, 40, "HH", {20, 300}}, {1, 0, 0, 1});
    // Both lists are sorted once here because the loops call the backend directly, without the
    // screenshot that the fixture's Present takes each time.
    text.Sort();
    pk::DrawList other;
    other.AddText({0, 0}, {kFont, 20, "other", {20, 100}}, {1, 0, 0, 1});
    other.Sort();
    // Each string rests for one frame between two uses. The loop lasts longer than the idle limit,
    // so a cache counting from the first render instead of the last use would render again and
    // fail the check.
    for (std::uint64_t i = 0; i < pk::SdlTextCache::kIdleFrames + 60; ++i) {
        backend->Present(text, {0, 0, 1, 1});
        backend->Present(other, {0, 0, 1, 1});
    }
    EXPECT_EQ(backend->Texts().Renders(), 2u) << "drawn every other frame: kept";

    // One idle frame already; kIdleFrames of them let it go.
    for (std::uint64_t i = 0; i < pk::SdlTextCache::kIdleFrames - 2; ++i) backend->Present(other, {0, 0, 1, 1});
    EXPECT_EQ(backend->Texts().CachedStrings(), 2u) << "not idle long enough";
    backend->Present(other, {0, 0, 1, 1});
    EXPECT_EQ(backend->Texts().CachedStrings(), 1u);

    const pk::RgbaImage image = Present(text);
    EXPECT_EQ(backend->Texts().Renders(), 3u);
    EXPECT_GT(Inside(image, kRed, Box{20, 20, 100, 70}), 300);
    EXPECT_EQ(Outside(image, kRed, {Box{20, 20, 100, 70}}), 0);
}

TEST_F(SdlTextTest, every_size_in_the_renderer_and_the_measurer_comes_from_one_read_of_the_file) {
    // The counter is shared by the whole process and earlier tests may have raised it, so only the
    // difference counts.
    const std::size_t before = pk::FontFiles::DiskReads();
    // Stays alive until the end of the test, so the measurer's fonts are still open when the
    // renderer asks for its own sizes of the same file.
    pk::TtfFontCache measurerFonts;
    for (int size : {12, 30}) ASSERT_NE(measurerFonts.Get(kFont, size), nullptr);
    pk::DrawList list;
    for (float size : {12.0f, 20.0f, 40.0f}) list.AddText({0, 0}, {kFont, size, "HH", {20, 300}}, {1, 0, 0, 1});
    const pk::RgbaImage image = Present(list);
    EXPECT_GT(Inside(image, kRed, Box{20, 20, 100, 70}), 300);
    EXPECT_EQ(backend->Texts().Renders(), 3u);
    EXPECT_EQ(pk::FontFiles::DiskReads() - before, 1u);
}

TEST_F(SdlTextTest, a_missing_font_is_one_error_and_leaves_its_text_out) {
    pk::Log::Capture log;
    // The second frame uses a new list with the same bad path, so the single error expected at the
    // end means the failure is remembered outside the list.
    for (int frame = 0; frame < 2; ++frame) {
        pk::DrawList list;
        list.AddText({0, 0}, {"/no/such/font.ttf", 40, "HH", {20, 300}}, {1, 0, 0, 1});
        list.AddText({0, 1}, {kFont, 40, "", {20, 100}}, {1, 0, 0, 1});  // empty: nothing to draw
        // Drawn after both texts, the quad shows that neither the missing font nor the empty
        // string stops the rest of the list. It covers rows 220 to 319 from x 100, which includes
        // the pixel checked below.
        AddQuad(list, 2, 100, 0, 180, 100, {0, 1, 0, 1});
        const pk::RgbaImage image = Present(list);
        EXPECT_EQ(Outside(image, kRed), 0);
        EXPECT_EQ(image.At(150, 300), kGreen);
    }
    EXPECT_EQ(log.Count("/no/such/font.ttf", pk::LogLevel::Error), 1);
}
} // namespace
