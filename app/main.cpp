#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuitSignal.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/null/NullBackend.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/storage/Resources.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {
constexpr const char* kUsage =
    "usage: plonkit [--assets DIR] [--data-dir DIR] [--headless] [--frames N] [--screenshot FILE@FRAME]\n"
    "  --assets DIR              built-in resources (default: the assets folder beside the program)\n"
    "  --data-dir DIR            folder for the player's data\n"
    "  --headless                run without a window\n"
    "  --frames N                stop after N frames (default: 60 headless; with a window, until it is closed)\n"
    "  --screenshot FILE@FRAME   write frame FRAME (from 1) as a PNG; the run ends there unless --frames\n"
    "                            says otherwise. Needs a window; SDL_VIDEODRIVER=dummy draws without a display\n";

// The size the game is laid out for: a portrait phone screen.
constexpr pk::Vector2 kScreen{720, 1280};

struct Screenshot {
    std::filesystem::path file;
    long long frame = 0;
};

struct Options {
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    std::optional<long long> frames;
    std::optional<Screenshot> screenshot;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr, "plonkit: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

std::optional<long long> WholeNumber(std::string_view text) {
    long long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size() || n < 1) return std::nullopt;
    return n;
}

// Returns an exit code when the program should stop here.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--assets" || arg == "--data-dir" || arg == "--frames" || arg == "--screenshot";
        if (takesValue && i + 1 >= argc) return Usage(std::string(arg) + " needs a value");
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--assets") {
            options.assets = argv[++i];
        } else if (arg == "--data-dir") {
            options.dataDir = argv[++i];
        } else if (arg == "--frames") {
            const std::string_view value = argv[++i];
            options.frames = WholeNumber(value);
            if (!options.frames)
                return Usage("--frames needs a whole number of at least 1, not \"" + std::string(value) + "\"");
        } else if (arg == "--screenshot") {
            if (options.screenshot) return Usage("--screenshot can be given once");
            const std::string_view value = argv[++i];
            const auto at = value.rfind('@');
            const auto frame = at == std::string_view::npos ? std::nullopt : WholeNumber(value.substr(at + 1));
            if (at == 0 || !frame)
                return Usage("--screenshot needs FILE@FRAME with FRAME a whole number of at least 1, not \"" +
                             std::string(value) + "\"");
            options.screenshot = Screenshot{std::string(value.substr(0, at)), *frame};
        } else {
            return Usage("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    if (options.screenshot && options.headless)
        return Usage("--screenshot needs a window, not --headless (SDL_VIDEODRIVER=dummy draws without a display)");
    if (options.screenshot && options.frames && options.screenshot->frame > *options.frames)
        return Usage("the screenshot frame " + std::to_string(options.screenshot->frame) + " comes after the last frame " +
                     std::to_string(*options.frames));
    return std::nullopt;
}

// Turns its object steadily, so a window shows that frames go by.
class Spin : public pk::Component {
public:
    explicit Spin(float degreesPerSecond) : _speed(degreesPerSecond) {}

protected:
    void Update() override {
        pk::Transform& t = GetTransform();
        t.SetLocalRotation(t.LocalRotation() + _speed * GetEngine().GetClock().DeltaTime());
    }

private:
    float _speed;
};

// Stands in until the game scene exists: a camera over a 3x3 board of cells
// with arrows, a saw in the middle and a bar below, all from assets/Sprites.
void BuildTestPicture(pk::Engine& engine) {
    auto& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<pk::Camera>();
    camera.SetOrthographicSize(8);
    camera.SetBackgroundColor({0.12f, 0.14f, 0.20f, 1});

    auto& board = engine.CreateObject("Board");
    const pk::Color colours[] = {{0.91f, 0.30f, 0.24f, 1}, {0.95f, 0.77f, 0.06f, 1}, {0.18f, 0.80f, 0.44f, 1},
                                 {0.20f, 0.60f, 0.86f, 1}, {0.36f, 0.40f, 0.48f, 1}, {0.61f, 0.35f, 0.71f, 1},
                                 {0.90f, 0.49f, 0.13f, 1}, {0.10f, 0.74f, 0.61f, 1}, {0.93f, 0.44f, 0.62f, 1}};
    const float turns[] = {0, 90, 180, -90};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const int i = y * 3 + x;
            auto& cell = engine.CreateObject("(" + std::to_string(x) + ", " + std::to_string(y) + ")", &board);
            cell.GetTransform().SetLocalPosition({(x - 1) * 2.2f, (1 - y) * 2.2f, 0});
            auto& tile = cell.AddComponent<pk::SpriteRenderer>("Sprites/cell", colours[i]);
            tile.SetSize({1.9f, 1.9f});
            tile.SetSortingOrder(1);
            if (i == 4) continue;
            auto& arrow = engine.CreateObject("arrow", &cell);
            arrow.GetTransform().SetLocalRotation(turns[i % 4]);
            auto& sprite = arrow.AddComponent<pk::SpriteRenderer>("Sprites/arrow", pk::Color::White());
            sprite.SetSize({1.2f, 1.2f});
            sprite.SetSortingOrder(2);
        }
    }
    auto& saw = engine.CreateObject("saw", board.Find("(1, 1)"));
    auto& sawSprite = saw.AddComponent<pk::SpriteRenderer>("Sprites/saw", pk::Color{0.85f, 0.87f, 0.90f, 1});
    sawSprite.SetSize({1.6f, 1.6f});
    sawSprite.SetSortingOrder(3);
    saw.AddComponent<Spin>(-180.0f);

    auto& bar = engine.CreateObject("bar", &board);
    bar.GetTransform().SetLocalPosition({0, -4.2f, 0});
    auto& barSprite = bar.AddComponent<pk::SpriteRenderer>("Sprites/pixel", pk::Color{1, 1, 1, 0.6f});
    barSprite.SetSize({6.6f, 0.25f});
}
} // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = Parse(argc, argv, options)) return *code;

    if (options.assets) {
        if (!std::filesystem::is_directory(*options.assets))
            return Usage("no assets folder at \"" + options.assets->string() + "\"");
        pk::Resources::SetRoot(*options.assets);
    } else if (auto beside = pk::Resources::FindBesideExecutable()) {
        pk::Resources::SetRoot(*beside);
    } else {
        std::fprintf(stderr, "plonkit: no assets folder beside the program; pass --assets DIR\n");
        return 1;
    }

    std::printf("plonkit: assets from %s\n", pk::Resources::Root().string().c_str());
    if (options.dataDir) std::printf("plonkit: data folder %s (nothing is stored yet)\n", options.dataDir->string().c_str());

    pk::QuitSignal::Install();
    pk::SystemClock clock;
    pk::Engine engine(clock);
    pk::QuitSignal::Attach(engine);

    std::unique_ptr<pk::SdlWindow> window;
    bool windowClosed = false;
    std::unique_ptr<pk::RenderBackend> backend;
    if (options.headless) {
        backend = std::make_unique<pk::NullBackend>(kScreen);
    } else {
        window = pk::SdlWindow::Open({.title = "Plonkit", .width = static_cast<int>(kScreen.x), .height = static_cast<int>(kScreen.y)});
        if (!window) {
            std::fprintf(stderr, "plonkit: cannot open a window; run with --headless, or with SDL_VIDEODRIVER=dummy to draw without a display\n");
            return 1;
        }
        auto sdl = std::make_unique<pk::SdlBackend>(window->Renderer(), kScreen);
        if (!sdl->Ready()) {
            std::fprintf(stderr, "plonkit: the renderer cannot draw the frame\n");
            return 1;
        }
        backend = std::move(sdl);
        // Closing the window ends the app the way a phone does: a pause first.
        engine.AddHook(pk::FramePhase::PlatformEvents, [&] {
            if (!window->PollCloseRequested() || engine.QuitRequested()) return;
            windowClosed = true;
            engine.PostApplicationPause(true);
            engine.RequestQuit();
        });
        std::printf("plonkit: window %dx%d showing a %dx%d screen (%s renderer)\n", window->PixelWidth(), window->PixelHeight(),
                    static_cast<int>(kScreen.x), static_cast<int>(kScreen.y), window->Software() ? "software" : "accelerated");
    }
    pk::RenderSystem renderSystem(engine, *backend);
    BuildTestPicture(engine);
    std::printf("plonkit: no game scene yet: %s a test picture of a few sprites from assets/Sprites\n",
                options.headless ? "drawing (headless, to no screen)" : "the window shows");

    bool screenshotWritten = false;
    if (options.screenshot) {
        engine.AddHook(pk::FramePhase::Draw, [&] {
            if (engine.FrameCount() != options.screenshot->frame) return;
            screenshotWritten = backend->SaveScreenshot(options.screenshot->file);
            if (screenshotWritten)
                std::printf("plonkit: frame %lld written to %s\n", options.screenshot->frame, options.screenshot->file.string().c_str());
        });
    }
    std::fflush(stdout);

    long long frames = options.headless ? 60 : -1;
    if (options.screenshot) frames = options.screenshot->frame;
    if (options.frames) frames = *options.frames;
    const auto ran = engine.Run({.frames = frames, .framesPerSecond = 60});
    std::printf("plonkit: ran %lld frames%s\n", static_cast<long long>(ran),
                !engine.QuitRequested() ? "" : windowClosed ? ", the window was closed" : ", stopped by a signal");
    if (options.screenshot && !screenshotWritten) {
        std::fprintf(stderr, "plonkit: no screenshot written to %s\n", options.screenshot->file.string().c_str());
        return 1;
    }
    return 0;
}
