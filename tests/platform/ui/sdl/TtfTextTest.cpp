/*
 * Measures text with real fonts and checks relations and loose ranges rather than exact widths.
 * The measurer works through a font cache, and the layout in turn takes its widths from the
 * measurer. SDL is started and shut down around each test.
 */
#include "platform/engine/Log.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/sdl/TtfFontCache.h"
#include "platform/ui/sdl/TtfTextMeasurer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Real fonts through SDL_ttf, without a display.
class TtfTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before SDL_Init, which picks the video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        regular = pk::FontTable::Current().Resolve("DejaVuSans", false);
        bold = pk::FontTable::Current().Resolve("DejaVuSans", true);
    }
    void TearDown() override { SDL_Quit(); }

    std::string regular, bold;
};

TEST_F(TtfTextTest, measures_with_the_font_and_lays_out_with_it) {
    pk::TtfFontCache fonts;
    ASSERT_TRUE(fonts.Ready());
    pk::TtfTextMeasurer measurer(fonts);
    const float hello = measurer.Width(regular, 20, "Hello");
    EXPECT_GT(hello, 30);
    EXPECT_LT(hello, 80);
    EXPECT_GT(measurer.Width(bold, 20, "Hello"), hello);
    // Doubling the size need not double the width exactly, so a few pixels of difference are
    // allowed.
    EXPECT_NEAR(measurer.Width(regular, 40, "Hello"), 2 * hello, 3);
    EXPECT_LT(measurer.Width(regular, 20, "iiii"), measurer.Width(regular, 20, "WWWW"));  // proportional
    const pk::FontMetrics m = measurer.Metrics(regular, 20);
    EXPECT_GT(m.lineHeight, 20);
    EXPECT_GT(m.ascent, 10);

    pk::TextSettings s;
    s.fontSize = 20;
    // Room for one word but not for two. The second line then measures exactly one word, so the
    // space at the break is not counted.
    s.width = hello + 5;
    const auto layout = pk::TextLayout::Build("Hello Hello", s, measurer, pk::FontTable::Current());
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[1].width, hello);
}

TEST_F(TtfTextTest, a_missing_font_measures_with_stand_in_numbers_and_logs) {
    // Created before the cache, so that the error from opening the font is caught.
    pk::Log::Capture capture;
    pk::TtfFontCache fonts;
    pk::TtfTextMeasurer measurer(fonts);
    // Two characters at half the size each: 2 * 10 = 20.
    EXPECT_FLOAT_EQ(measurer.Width("/nowhere/none.ttf", 20, "ab"), 20);  // the stand-in's numbers
    EXPECT_TRUE(capture.Contains("cannot open font", pk::LogLevel::Error));
}

} // namespace
