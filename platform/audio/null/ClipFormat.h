#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pk {

// What the null backend needs of a clip file to time it like a real device.
struct ClipFormat {
    int channels = 0;
    int sampleRate = 0;
    double length = 0;  // seconds
};

// Reads the header of a RIFF WAVE (PCM or float) or Ogg Vorbis file. Nothing,
// with the reason in error, when the file is neither or is damaged.
std::optional<ClipFormat> ReadClipFormat(const std::filesystem::path& file, std::string& error);

} // namespace pk
