#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuitSignal.h"
#include "platform/storage/Resources.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {
constexpr const char* kUsage =
    "usage: plonkit [--assets DIR] [--data-dir DIR] [--headless] [--frames N]\n"
    "  --assets DIR    built-in resources (default: the assets folder beside the program)\n"
    "  --data-dir DIR  folder for the player's data\n"
    "  --headless      run without a window\n"
    "  --frames N      stop after N frames (default 60)\n";

struct Options {
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    long long frames = 60;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr, "plonkit: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// Returns an exit code when the program should stop here.
std::optional<int> Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--assets" || arg == "--data-dir" || arg == "--frames";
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
            long long n = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (error != std::errc{} || end != value.data() + value.size() || n < 1)
                return Usage("--frames needs a whole number of at least 1, not \"" + std::string(value) + "\"");
            options.frames = n;
        } else {
            return Usage("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    return std::nullopt;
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
    std::printf("plonkit: no window and no board yet: this build runs the engine loop only%s\n",
                options.headless ? "" : " (headless either way)");
    std::fflush(stdout);

    pk::QuitSignal::Install();
    pk::SystemClock clock;
    pk::Engine engine(clock);
    pk::QuitSignal::Attach(engine);
    const auto ran = engine.Run({.frames = options.frames, .framesPerSecond = 60});
    std::printf("plonkit: ran %lld frames%s\n", static_cast<long long>(ran),
                engine.QuitRequested() ? ", stopped by a signal" : "");
    return 0;
}
