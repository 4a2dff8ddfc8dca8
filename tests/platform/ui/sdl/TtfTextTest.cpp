#include "platform/engine/Log.h"
#include "platform/render/DrawList.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/sdl/TtfFontCache.h"
#include "platform/ui/sdl/TtfTextMeasurer.h"
#include "platform/ui/sdl/TtfTextRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Real fonts and a software renderer on a plain surface, without a display.
class TtfTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        regular = pk::FontTable::Current().Resolve("DejaVuSans", false);
        bold = pk::FontTable::Current().Resolve("DejaVuSans", true);
    }
    void TearDown() override {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (surface != nullptr) SDL_FreeSurface(surface);
        SDL_Quit();
    }
    // Lit pixels in rows [top, bottom) of the surface.
    int LitRows(int top, int bottom, int* firstLit = nullptr) const {
        int lit = 0;
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                if ((row[x] & 0x00FFFFFF) == 0) continue;
                if (lit++ == 0 && firstLit != nullptr) *firstLit = y;
            }
        }
        return lit;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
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
    EXPECT_NEAR(measurer.Width(regular, 40, "Hello"), 2 * hello, 3);
    EXPECT_LT(measurer.Width(regular, 20, "iiii"), measurer.Width(regular, 20, "WWWW"));  // proportional
    const pk::FontMetrics m = measurer.Metrics(regular, 20);
    EXPECT_GT(m.lineHeight, 20);
    EXPECT_GT(m.ascent, 10);

    pk::TextSettings s;
    s.fontSize = 20;
    s.width = hello + 5;
    const auto layout = pk::TextLayout::Build("Hello Hello", s, measurer, pk::FontTable::Current());
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[1].width, hello);
}

TEST_F(TtfTextTest, draws_a_run_where_the_draw_list_puts_it) {
    pk::TtfFontCache fonts;
    pk::TtfTextRenderer text(renderer, fonts);
    // Top-left at y 90 of a 100-high screen, y up: 10 rows from the top of the surface.
    const pk::TextRun run{regular, 20, "Hello", {10, 90}};
    ASSERT_TRUE(text.Draw(run, pk::Color{1, 1, 1, 1}, std::nullopt, 100));
    SDL_RenderPresent(renderer);
    int first = -1;
    EXPECT_EQ(LitRows(0, 10), 0);
    EXPECT_GT(LitRows(10, 40, &first), 50);
    EXPECT_LT(first, 20);
    EXPECT_EQ(LitRows(45, 100), 0);
    EXPECT_EQ(text.CachedRuns(), 1u);

    // A clip above the run hides it.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ASSERT_TRUE(text.Draw(run, pk::Color{1, 1, 1, 1}, pk::Rect{0, 95, 200, 5}, 100));
    SDL_RenderPresent(renderer);
    EXPECT_EQ(LitRows(0, 100), 0);
}

TEST_F(TtfTextTest, a_missing_font_is_an_error_not_a_crash) {
    pk::Log::Capture capture;
    pk::TtfFontCache fonts;
    pk::TtfTextMeasurer measurer(fonts);
    pk::TtfTextRenderer text(renderer, fonts);
    EXPECT_FLOAT_EQ(measurer.Width("/nowhere/none.ttf", 20, "ab"), 20);  // the stand-in's numbers
    EXPECT_FALSE(text.Draw({"/nowhere/none.ttf", 20, "ab", {0, 100}}, pk::Color{}, std::nullopt, 100));
    EXPECT_TRUE(capture.Contains("cannot open font", pk::LogLevel::Error));
}

} // namespace
