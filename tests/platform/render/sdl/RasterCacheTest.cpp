/*
 * Checks that rasterised images can be kept on disk between runs and that a bad file costs only a
 * new rasterisation. The first tests call the cache directly with made-up pixels, damage the
 * stored bytes or block the folder, and watch the results and the log. The last one builds an
 * engine, a window and a backend anew for each draw, so rasterised images pass from one draw to
 * the next through the folder; it compares whole frames byte for byte and counts rasterisations.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/sdl/RasterCache.h"
#include "platform/render/sdl/RgbaImage.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Names a temporary folder after the process and the running test, so that tests running side by
// side do not share entries. The constructor clears leftovers but creates nothing, which leaves
// making the folder to the cache. The destructor uses the error-code overload because an exception
// leaving it would end the program.
class CacheFolder {
public:
    CacheFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _path = fs::temp_directory_path() / ("pk_raster_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(_path);
    }
    ~CacheFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        // A directory iterator throws on a missing folder, so a folder not yet made counts as
        // having no files.
        if (fs::is_directory(_path))
            for (const auto& e : fs::directory_iterator(_path)) out.push_back(e.path());
        return out;
    }

private:
    fs::path _path;
};

// Seven shares no factor with 256, so the wrapped values repeat only after 256 bytes (byte 37
// holds 259 - 256 = 3), and a byte read from a nearby place shows up as a difference.
pk::RasterCache::Pixels Gradient(int w, int h) {
    pk::RasterCache::Pixels p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<std::uint8_t>(i * 7);
    return p;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The temporary stream closes at the end of the statement, so the bytes are written out before the
// next read.
void WriteAll(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' height='10'/></svg>";
} // namespace

TEST(RasterCacheTest, an_entry_is_found_by_content_and_size_only) {
    CacheFolder folder;
    pk::RasterCache cache(folder.Path());
    EXPECT_FALSE(cache.Load(kSvg, 32));
    const auto pixels = Gradient(32, 16);
    ASSERT_TRUE(cache.Store(kSvg, 32, pixels));

    const auto back = cache.Load(kSvg, 32);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 32);
    EXPECT_EQ(back->height, 16);
    EXPECT_EQ(back->rgba, pixels.rgba);
    EXPECT_FALSE(cache.Load(kSvg, 64));
    // One more space leaves the drawing as it was but changes the text, and the text is what
    // identifies an entry.
    EXPECT_FALSE(cache.Load(kSvg + " ", 32));

    // One file, named by the hash alone, with nothing half-written beside it.
    const auto files = folder.Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], cache.EntryFile(kSvg, 32));
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.size(), 32u + std::string(".raster").size());
    // Position 32 is the dot before the extension, so the 32 characters ahead of it are all
    // lower-case hex digits.
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 32u);
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Damage; a failure then shows the name.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class RasterCacheDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(RasterCacheDamageTest, a_damaged_entry_reads_as_missing_and_is_made_again) {
    CacheFolder folder;
    pk::RasterCache cache(folder.Path());
    const auto pixels = Gradient(16, 16);
    ASSERT_TRUE(cache.Store(kSvg, 16, pixels));
    const fs::path file = cache.EntryFile(kSvg, 16);
    std::string bytes = ReadAll(file);
    GetParam().apply(bytes);
    WriteAll(file, bytes);

    pk::Log::Capture log;
    EXPECT_FALSE(cache.Load(kSvg, 16));
    // A bad entry is an ordinary miss: nothing is logged, and the next store has to replace the
    // file in place.
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_TRUE(cache.Store(kSvg, 16, pixels));
    const auto back = cache.Load(kSvg, 16);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, pixels.rgba);
}

// The lambdas index the stored bytes directly, so a change to the file's layout means going over
// these offsets again. XOR with a non-zero mask always alters the byte, where assigning a fixed
// value could happen to leave it as it was. The names become part of the test names, so they must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Damages, RasterCacheDamageTest,
    ::testing::Values(Damage{"empty", [](std::string& b) { b.clear(); }},
                      Damage{"cut_in_the_header", [](std::string& b) { b.resize(20); }},
                      Damage{"cut_in_the_pixels", [](std::string& b) { b.resize(b.size() - 1); }},
                      Damage{"longer_than_it_says", [](std::string& b) { b += 'x'; }},
                      Damage{"a_pixel_changed", [](std::string& b) { b[b.size() - 5] ^= 0x10; }},
                      Damage{"another_magic", [](std::string& b) { b[0] = 'X'; }},
                      Damage{"made_for_other_content", [](std::string& b) { b[8] ^= 1; }},
                      Damage{"a_huge_size_claimed", [](std::string& b) { b[38] = 0x7f; b[42] = 0x7f; }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(RasterCacheTest, an_unwritable_folder_is_one_warning_and_no_entry) {
    CacheFolder folder;
    fs::create_directories(folder.Path());
    const fs::path blocked = folder.Path() / "a_file";
    WriteAll(blocked, "not a folder");
    // A plain file stands where the parent folder would have to be, so the cache's folder cannot
    // be made whatever rights the user has. The two stores below differ in size and still share
    // one warning.
    pk::RasterCache cache(blocked / "raster");
    pk::Log::Capture log;
    EXPECT_FALSE(cache.Store(kSvg, 16, Gradient(16, 16)));
    EXPECT_FALSE(cache.Store(kSvg, 32, Gradient(32, 32)));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("not kept", pk::LogLevel::Warning));
    EXPECT_FALSE(cache.Load(kSvg, 16));
}

namespace {
// Draws one SVG at two sizes through a fresh backend each time, on the dummy
// video driver; the frame and the rasterisations it took.
class RasterCacheDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void SetUp() override { pk::Resources::SetRoot(PLONKIT_ASSETS_DIR); }

    struct Drawn {
        std::vector<std::uint8_t> pixels;
        std::size_t rasterisations = 0;
    };
    Drawn Draw(const fs::path* cacheFolder) {
        pk::ManualClock clock;
        pk::Engine engine(clock);
        auto window = pk::SdlWindow::Open({.title = "test", .width = 180, .height = 320, .hidden = true});
        EXPECT_NE(window, nullptr);
        // The fatal ASSERT macros need a function returning void, so a failure here gives back an
        // empty result, which the caller's check on the plain frame's pixels catches.
        if (!window) return {};
        pk::SdlBackend backend(window->Renderer(), {180, 320});
        // The folder is set before the first frame, because an image rasterised earlier could not
        // have come from it.
        if (cacheFolder != nullptr) backend.SetRasterCache(*cacheFolder);
        pk::RenderSystem render(engine, backend);
        auto& eye = engine.CreateObject("Camera");
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        auto& camera = eye.AddComponent<pk::Camera>();
        // This is half of the 320-pixel height, so one world unit is one pixel and the sprites are
        // 40 and 80 pixels wide.
        camera.SetOrthographicSize(160);
        camera.SetBackgroundColor({0, 0, 1, 1});
        // The larger one a frame later, so the image is rasterised at two sizes.
        for (auto [x, size] : {std::pair{-40.0f, 40.0f}, std::pair{40.0f, 80.0f}}) {
            auto& o = engine.CreateObject("cell");
            o.GetTransform().SetLocalPosition({x, 0, 0});
            o.AddComponent<pk::SpriteRenderer>("Sprites/cell", pk::Color{1, 1, 1, 1}).SetSize({size, size});
            engine.Frame();
        }
        const fs::path shot = fs::temp_directory_path() / ("pk_raster_shot_" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(backend.SaveScreenshot(shot));
        auto image = pk::RgbaImage::ReadPng(shot);
        fs::remove(shot);
        if (!image) return {};
        const auto* data = image->Data();
        return {std::vector<std::uint8_t>(data, data + image->Width() * image->Height() * 4),
                backend.Textures().Rasterisations()};
    }
};
} // namespace

TEST_F(RasterCacheDrawTest, a_later_run_draws_the_same_frame_from_the_cache_and_remakes_a_damaged_entry) {
    const Drawn plain = Draw(nullptr);
    ASSERT_FALSE(plain.pixels.empty());
    EXPECT_EQ(plain.rasterisations, 2u);

    CacheFolder folder;
    const Drawn first = Draw(&folder.Path());
    EXPECT_EQ(first.rasterisations, 2u);
    EXPECT_EQ(first.pixels, plain.pixels);
    ASSERT_EQ(folder.Files().size(), 2u);

    const Drawn again = Draw(&folder.Path());
    EXPECT_EQ(again.rasterisations, 0u);
    EXPECT_EQ(again.pixels, plain.pixels);

    // One entry damaged: that image alone is rasterised again, and kept again.
    const fs::path damaged = folder.Files()[0];
    std::string bytes = ReadAll(damaged);
    // The directory order is unspecified, so this may be the entry of either size. Each draw needs
    // both, so one new rasterisation is right in either case.
    bytes[bytes.size() / 2] ^= 0x55;
    WriteAll(damaged, bytes);
    const Drawn repaired = Draw(&folder.Path());
    EXPECT_EQ(repaired.rasterisations, 1u);
    EXPECT_EQ(repaired.pixels, plain.pixels);
    EXPECT_EQ(Draw(&folder.Path()).rasterisations, 0u);
}
