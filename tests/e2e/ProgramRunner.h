#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Real-window runs each get an X server of their own (tests/e2e/on-xvfb).
inline constexpr const char* kXvfb = "/usr/bin/Xvfb";

// The loading screen runs its steps one frame apart and leaves in this frame
// when no configuration server answers (none is set up for the tests).
inline constexpr int kLoadingFrames = 6;

// A new player's first level opens its how-to box over the board once the
// cover has lifted; the player taps its button. The board takes taps from
// the end of this script part on, kEnterLevel1Frames frames in.
inline constexpr const char* kEnterLevel1 = "frames 66\ndown mouse 360 345\nup mouse 360 345\nframes 30\n";
inline constexpr int kEnterLevel1Frames = kLoadingFrames + 90;

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Environment changes for one run: a value sets the variable, nothing unsets it.
using Environment = std::map<std::string, std::optional<std::string>>;

// Runs the real program in a folder of its own. Without a display server it
// draws on the dummy video driver; on Xvfb it opens a real window on a
// virtual X display. Sound goes to SDL's dummy driver either way, so a run
// does not depend on the machine's sound devices.
class ProgramRunner : public ::testing::Test {
protected:
    void SetUp() override {
        // Numbered, not named after the test: the path shows in the program's
        // output, which tests search.
        static int runs = 0;
        folder = fs::temp_directory_path() / ("plonkit-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path file = folder / name;
        std::ofstream(file) << text;
        return file;
    }

    Outcome Run(const std::vector<std::string>& args, const Environment& env = {}, bool onXvfb = false) const {
        return Wait(Start(args, env, onXvfb));
    }

    // Starts the program and returns at once, for tests that act on it while it runs.
    pid_t Start(const std::vector<std::string>& args, const Environment& env = {}, bool onXvfb = false) const {
        const fs::path log = folder / "output.txt";
        std::vector<std::string> command;
        command = commandPrefix;
        if (onXvfb) command.insert(command.end(), {PLONKIT_ON_XVFB, "1080x1920x24"});
        command.push_back(PLONKIT_PROGRAM);
        command.insert(command.end(), args.begin(), args.end());
        const pid_t pid = fork();
        if (pid == 0) {
            if (onXvfb) {
                unsetenv("SDL_VIDEODRIVER");
                // SDL keeps its desktop-bus connection for the life of the
                // process and the GL driver leaks from an unloaded module;
                // neither is ours, and the dummy-driver runs still check.
                const char* asan = std::getenv("ASAN_OPTIONS");
                setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":detect_leaks=0").c_str(), 1);
            } else {
                setenv("SDL_VIDEODRIVER", "dummy", 1);
            }
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            for (const auto& [name, value] : env) {
                if (value) setenv(name.c_str(), value->c_str(), 1);
                else unsetenv(name.c_str());
            }
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            std::vector<char*> argv;
            for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }

    // The program with the assets and a data folder of this test.
    Outcome RunWithAssets(std::vector<std::string> args, bool onXvfb = false) const {
        args.insert(args.begin(), {"--assets", PLONKIT_ASSETS_DIR, "--data-dir", (folder / "data").string()});
        return Run(args, {}, onXvfb);
    }

    // A hung program is killed after three minutes rather than hanging the suite;
    // a loaded machine can take a minute over a long scripted play.
    Outcome Wait(pid_t pid) const {
        const fs::path log = folder / "output.txt";
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text.str()};
    }

    fs::path folder;
    // Runs the program through another one (such as one that changes the user).
    std::vector<std::string> commandPrefix;
};
