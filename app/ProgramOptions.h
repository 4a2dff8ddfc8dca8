#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plonkit {

struct Screenshot {
    std::filesystem::path file;
    long long frame = 0;
};

// What the command line asks of a run.
struct ProgramOptions {
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> sim;
    std::optional<std::string> configServer;
    bool headless = false;
    std::optional<long long> frames;
    std::optional<Screenshot> screenshot;

    // Nothing when the run should go ahead; else the exit code, after the
    // help text or the problem and the usage have been printed.
    static std::optional<int> Parse(int argc, char** argv, ProgramOptions& options);
    // Prints the problem and the usage to stderr; the exit code of bad input.
    static int Usage(const std::string& problem);
};

} // namespace plonkit
