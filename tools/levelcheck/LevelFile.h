#pragma once

#include "game/gameplay/model/LevelData.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace levelcheck {

// A level file that cannot be read, does not parse or breaks the format.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads level files the way the game's reader does (same keys, same
// defaults, same validity rules) but never substitutes another file: the
// checker must judge the file it was given.
class LevelFile {
public:
    // name is what errors are reported under.
    static Ornix::GamePlay::LevelData Parse(const std::string& text, const std::string& name);
    static Ornix::GamePlay::LevelData Load(const std::filesystem::path& file);
};

} // namespace levelcheck
