/*
 * Finds a sound file's channels, sample rate and length from its headers, without decoding the
 * sound. ReadClipFormat loads the whole file and picks the parser by its leading bytes, not its
 * extension. ReadWave walks the chunks up to the sample data, and ReadVorbis walks the Ogg pages
 * to the last position. Failures give nullopt with a reason in error.
 */
#include "platform/audio/null/ClipFormat.h"

#include "platform/storage/Resources.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace pk {
namespace {
// Little-endian, whatever the machine: bytes 0x44 0xAC give 68 + 172 * 256 = 44100. The casts keep
// a signed char from spreading its sign. Nothing is checked here, so callers must make sure the
// bytes exist.
std::uint32_t U16(std::string_view s, std::size_t at) {
    return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8;
}
std::uint32_t U32(std::string_view s, std::size_t at) { return U16(s, at) | U16(s, at + 2) << 16; }
std::uint64_t U64(std::string_view s, std::size_t at) {
    return static_cast<std::uint64_t>(U32(s, at)) | static_cast<std::uint64_t>(U32(s, at + 4)) << 32;
}

std::optional<ClipFormat> ReadWave(std::string_view s, std::string& error) {
    // The first chunk follows "RIFF", the 4-byte size and "WAVE".
    std::size_t at = 12;
    bool haveFormat = false;
    std::uint32_t blockAlign = 0;
    ClipFormat format;
    while (at + 8 <= s.size()) {
        const std::string_view id = s.substr(at, 4);
        const std::uint64_t size = U32(s, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // Only the 16 bytes common to all format chunks are read; a longer chunk's extension
            // is skipped by its size.
            if (size < 16 || body + 16 > s.size()) break;
            const std::uint32_t tag = U16(s, body);
            // 1 is integer PCM, 3 is floating point, and 0xFFFE is the extensible format.
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                error = "unsupported WAVE encoding " + std::to_string(tag);
                return std::nullopt;
            }
            format.channels = static_cast<int>(U16(s, body + 2));
            format.sampleRate = static_cast<int>(U32(s, body + 4));
            blockAlign = U16(s, body + 12);
            if (format.channels == 0 || format.sampleRate == 0 || blockAlign == 0) {
                error = "WAVE format with zero channels, rate or frame size";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) break;
            // A truncated file plays what it holds.
            const std::uint64_t held = std::min<std::uint64_t>(size, s.size() - body);
            // The integer division drops an incomplete last frame. With 4-byte frames at 44100 Hz,
            // 176402 bytes hold 44100 whole frames, which is 1 second.
            format.length = static_cast<double>(held / blockAlign) / format.sampleRate;
            return format;
        }
        // A chunk of 5 bytes takes 8 + 5 + 1 = 14 in all; without the pad byte the next header
        // would be read one byte early.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "WAVE without sample data" : "WAVE without a format chunk";
    return std::nullopt;
}

// An Ogg page: "OggS", version, flags, granule position (8 bytes, at 6), ...,
// segment count at 26, then the segment table and the page body.
std::optional<ClipFormat> ReadVorbis(std::string_view s, std::string& error) {
    if (s.size() < 27 + 1) {
        error = "truncated Ogg page";
        return std::nullopt;
    }
    // The packet starts after the 27 fixed bytes and the segment table, so at 28 for a page with
    // one segment.
    const std::size_t body = 27 + static_cast<std::uint8_t>(s[26]);
    // Identification header: type 1, "vorbis", version, channels, rate.
    if (body + 16 > s.size() || s.substr(body, 7) != std::string_view("\x01vorbis", 7)) {
        error = "Ogg stream is not Vorbis";
        return std::nullopt;
    }
    ClipFormat format;
    format.channels = static_cast<std::uint8_t>(s[body + 11]);
    format.sampleRate = static_cast<int>(U32(s, body + 12));
    if (format.channels == 0 || format.sampleRate == 0) {
        error = "Vorbis header with zero channels or rate";
        return std::nullopt;
    }
    // Walking the pages, the last granule position set is the stream's
    // length in samples.
    std::uint64_t samples = 0;
    bool haveAudio = false;
    std::size_t at = 0;
    while (at + 27 <= s.size() && s.substr(at, 4) == "OggS") {
        const std::size_t segments = static_cast<std::uint8_t>(s[at + 26]);
        if (at + 27 + segments > s.size()) break;
        std::size_t length = 0;
        // The table's bytes add up to the size of the page body. Segments of 255, 255 and 40 make
        // 550, so the next page begins 27 + 3 + 550 = 580 bytes on.
        for (std::size_t i = 0; i < segments; ++i) length += static_cast<std::uint8_t>(s[at + 27 + i]);
        const std::uint64_t granule = U64(s, at + 6);
        // The first page carries the identification header, not sound, and a granule position of
        // all ones marks a page on which no packet ends.
        if (at > 0 && granule != ~std::uint64_t{0}) {
            samples = granule;
            haveAudio = true;
        }
        at += 27 + segments + length;
    }
    if (!haveAudio) {
        error = "Ogg stream without audio pages";
        return std::nullopt;
    }
    format.length = static_cast<double>(samples) / format.sampleRate;
    return format;
}
} // namespace

std::optional<ClipFormat> ReadClipFormat(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = ReadFileText(file);
    if (!text) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // The view points into text, which lives until the return; the parsers hand back plain numbers
    // and keep no part of it.
    const std::string_view s = *text;
    if (s.size() >= 12 && s.substr(0, 4) == "RIFF" && s.substr(8, 4) == "WAVE") return ReadWave(s, error);
    if (s.size() >= 4 && s.substr(0, 4) == "OggS") return ReadVorbis(s, error);
    error = "neither WAVE nor Ogg";
    return std::nullopt;
}

} // namespace pk
