// The real program draws the board in the player's current skin: Level1 in
// two skins before the first tap and in the middle of a fly-out.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"

#include <string>

namespace {
using Pixel = pk::RgbaImage::Pixel;

// Level1's row at scale 1.5 (see GamePlayTest): cells 96 pixels apart.
constexpr int kRowFromBottom = 608, kRowFromTop = 1280 - kRowFromBottom;
constexpr int kCellX[] = {264, 360, 456};

int Brightest(Pixel p) { return std::max({p[0], p[1], p[2]}); }
bool White(Pixel p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; }

class SkinsTest : public ProgramRunner {
protected:
    // A data folder whose player owns every skin and wears one.
    void Wear(int skin) {
        worn = skin;
        fs::create_directories(folder / "data");
        pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
        store.SetInt("Skin.currentSkinID", skin);
        store.SetString("Skin.unLockSkins", "[1,2,3,4,5,6]");
        store.SetString("Skin.alreadyGetSkins", "[1,2,3,4,5,6]");
        store.Flush();
    }
    // Each run is that player's first launch, which opens on the level itself.
    std::optional<pk::RgbaImage> Shot(const std::string& script, int frame, Outcome& run) {
        fs::remove_all(folder / "data");
        Wear(worn);
        const fs::path file = Write("play.txt", script);
        const fs::path png = folder / "shot.png";
        fs::remove(png);
        run = RunWithAssets({"--script", file.string(), "--screenshot", png.string() + "@" + std::to_string(frame)});
        return pk::RgbaImage::ReadPng(png);
    }
    // The right-most white pixel of the row from a column on.
    static int RightmostWhite(const pk::RgbaImage& image, int from) {
        int found = -1;
        for (int x = from; x < 720; ++x)
            if (White(image.At(x, kRowFromTop))) found = x;
        return found;
    }

    int worn = 1;
};

TEST_F(SkinsTest, the_classic_and_the_neon_skin_draw_level1_each_in_its_own_look) {
    Outcome run;
    Wear(1);
    const auto classic = Shot(kEnterLevel1, kEnterLevel1Frames, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(classic) << run.output;
    Wear(5);
    const auto neon = Shot(kEnterLevel1, kEnterLevel1Frames, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(neon) << run.output;
    // Beside the glyph: a lit blue face in the classic skin, a dark face in the neon one.
    const Pixel face = classic->At(kCellX[0] - 36, kRowFromTop);
    EXPECT_GT(face[2], face[0] + 60);
    EXPECT_LT(Brightest(neon->At(kCellX[0] - 30, kRowFromTop)), 90);
    // The classic glyph is white; the neon glyph glows in the piece's colour.
    EXPECT_TRUE(White(classic->At(kCellX[1], kRowFromTop)));
    // (The neon glyph is a chevron: its stroke lies toward its tip.)
    const Pixel glow = neon->At(kCellX[1] + 16, kRowFromTop);
    EXPECT_FALSE(White(glow));
    EXPECT_GT(Brightest(glow), 150);
}

TEST_F(SkinsTest, the_front_arrow_is_on_its_way_off_the_board_in_the_middle_of_its_fly_out) {
    Wear(1);
    Outcome run;
    const auto before = Shot(kEnterLevel1, kEnterLevel1Frames, run);
    ASSERT_TRUE(before) << run.output;
    const std::string at = std::to_string(kCellX[2]) + " " + std::to_string(kRowFromBottom);
    const auto flying = Shot(kEnterLevel1 + std::string("down mouse ") + at + "\nup mouse " + at + "\nframes 30\n", kEnterLevel1Frames + 6, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(flying) << run.output;
    const int restEdge = RightmostWhite(*before, kCellX[2] - 48);
    const int flyingEdge = RightmostWhite(*flying, kCellX[2] - 48);
    EXPECT_GT(flyingEdge, restEdge + 10) << restEdge << " -> " << flyingEdge;
    // The two arrows behind it wait on their cells.
    EXPECT_TRUE(White(flying->At(kCellX[0], kRowFromTop)));
    EXPECT_TRUE(White(flying->At(kCellX[1], kRowFromTop)));
}

} // namespace
