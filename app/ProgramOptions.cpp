/*
 * Turns the command line into a ProgramOptions and prints the usage text. Parsing walks the
 * arguments once, left to right, stores each value as it is checked and stops at the first
 * problem. Rules that involve two options wait until the loop is over, so the order of the options
 * does not matter to them. When an exit code comes back, 0 for help or 2 for bad input, the
 * options may be partly filled.
 */
#include "app/ProgramOptions.h"

#include "game/services/update/ConfigServerSetting.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace plonkit {
namespace {
constexpr const char* kUsage =
    "usage: plonkit [--assets DIR] [--data-dir DIR] [--headless] [--frames N] [--screenshot FILE@FRAME]\n"
    "               [--script FILE] [--sim FILE] [--config-server URL]\n"
    "  --assets DIR              built-in resources (default: the assets folder beside the program)\n"
    "  --data-dir DIR            folder for the player's data, created when missing\n"
    "                            (default: $XDG_DATA_HOME/plonkit, else ~/.local/share/plonkit)\n"
    "  --headless                run without a window\n"
    "  --frames N                stop after N frames (default: 60 headless; with a window, until it is closed)\n"
    "  --screenshot FILE@FRAME   write frame FRAME (from 1) as a PNG; the run ends there unless --frames\n"
    "                            says otherwise. Needs a window; SDL_VIDEODRIVER=dummy draws without a display\n"
    "  --script FILE             pointer input from a file instead of the mouse, one step a line:\n"
    "                              down ID X Y | move ID X Y | up ID X Y | cancel ID | frames N\n"
    "                            ID is \"mouse\" or a touch number from 0; X, Y are screen pixels of the\n"
    "                            720x1280 screen from its bottom-left corner; \"frames N\" waits N frames;\n"
    "                            '#' starts a comment. Time is then a manual clock that moves 1/60 s a\n"
    "                            frame, with frames run as fast as they draw, so runs repeat exactly.\n"
    "                            The run ends when the script has ended (and any screenshot is written)\n"
    "                            unless --frames says otherwise. A malformed line is an error (exit 2)\n"
    "  --sim FILE                how the simulated SDK layer of the phone answers (ads, attribution,\n"
    "                            tracking consent, haptics), a JSON file; see the README. Without it: ads\n"
    "                            ready, rewarded videos earned after 2 s. A bad file is an error (exit 2)\n"
    "  --config-server URL       where this run looks for downloadable configuration (http:// or https://\n"
    "                            and a host), in place of the storage host of the settings asset\n";

// Reads the text as a whole number of at least 1. from_chars accepts no leading space or plus sign
// and reports a number too large for the type, and the end check refuses trailing characters: "60"
// gives 60, while "", "0", "-5", "+5" and "60x" give nothing.
std::optional<long long> WholeNumber(std::string_view text) {
    long long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size() || n < 1) return std::nullopt;
    return n;
}
} // namespace

// Returning the code lets a caller print the problem and leave in one statement; in Parse the int
// becomes a filled optional, which stops the run.
int ProgramOptions::Usage(const std::string& problem) {
    std::fprintf(stderr, "plonkit: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

std::optional<int> ProgramOptions::Parse(int argc, char** argv, ProgramOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--assets" || arg == "--data-dir" || arg == "--frames" || arg == "--screenshot" ||
                                arg == "--script" || arg == "--sim" || arg == "--config-server";
        // Checked once here, so that the branches below can take argv[++i] without a bounds test.
        // The value itself is not looked at: "--script --headless" takes "--headless" as the
        // script's file name.
        if (takesValue && i + 1 >= argc) return Usage(std::string(arg) + " needs a value");
        if (arg == "--help" || arg == "-h") {
            // Help that was asked for goes to stdout and ends parsing at once, so later arguments
            // are not checked.
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--assets") {
            // A repeated --assets replaces the earlier value, as do --data-dir and --frames; the
            // other options that take a value refuse a second one.
            options.assets = argv[++i];
        } else if (arg == "--data-dir") {
            options.dataDir = argv[++i];
        } else if (arg == "--script") {
            if (options.script) return Usage("--script can be given once");
            options.script = argv[++i];
        } else if (arg == "--sim") {
            if (options.sim) return Usage("--sim can be given once");
            options.sim = argv[++i];
        } else if (arg == "--config-server") {
            if (options.configServer) return Usage("--config-server can be given once");
            const std::string_view value = argv[++i];
            // Stores what CheckOverride returns, not the raw argument; an empty result means the
            // address was refused.
            options.configServer = ConfigServerSetting::CheckOverride(value);
            if (!options.configServer)
                return Usage("--config-server needs an http:// or https:// address with a host, not \"" +
                             std::string(value) + "\"");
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
            // Position 0 means an empty file name, as in "@30". An argument without an @ has no
            // frame, so it is refused here too and npos never reaches the substr below.
            if (at == 0 || !frame)
                return Usage("--screenshot needs FILE@FRAME with FRAME a whole number of at least 1, not \"" +
                             std::string(value) + "\"");
            options.screenshot = Screenshot{std::string(value.substr(0, at)), *frame};
        } else {
            return Usage("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    // Tested after the loop because either option may come first on the command line.
    if (options.screenshot && options.headless)
        return Usage("--screenshot needs a window, not --headless (SDL_VIDEODRIVER=dummy draws without a display)");
    // Equal numbers pass: frame 30 goes with --frames 30, while frame 31 is refused.
    if (options.screenshot && options.frames && options.screenshot->frame > *options.frames)
        return Usage("the screenshot frame " + std::to_string(options.screenshot->frame) + " comes after the last frame " +
                     std::to_string(*options.frames));
    return std::nullopt;
}

} // namespace plonkit
