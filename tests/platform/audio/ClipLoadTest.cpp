/*
 * Checks how the length of a sound file is read and how clips are found by path. The helpers put
 * WAVE and Ogg Vorbis bytes together by hand, and cases damage them at known offsets.
 * ReadClipFormat is tested directly on a temp file; the fixture tests go through
 * pk::Audio::LoadClip and a resource folder. A failed load must give no clip and a logged error,
 * never a sound.
 */
#include "AudioFixture.h"

#include "platform/audio/null/ClipFormat.h"
#include "platform/engine/Log.h"

using Op = pk::NullAudioBackend::Op;

namespace {
// One Ogg page with a single packet (shorter than 255 bytes).
std::string OggPage(std::uint64_t granule, const std::string& packet) {
    // The header comes to 28 bytes: 4 for the mark, 2 for version and flags, 8 for the granule, 12
    // zeros, then a segment count of 1 and the packet's size. The packet has to stay below 255
    // bytes for its size to fit in that single byte.
    std::string s = "OggS";
    s += '\0';  // version
    s += '\0';  // flags
    // The granule position is written low byte first; in Vorbis it counts the samples up to the
    // end of the page.
    for (int i = 0; i < 8; ++i) s += static_cast<char>(granule >> (8 * i) & 0xFF);
    s.append(12, '\0');  // serial, sequence, checksum
    s += '\1';
    s += static_cast<char>(packet.size());
    return s + packet;
}

std::string VorbisBytes(int rate, std::uint64_t samples) {
    std::string id("\x01vorbis", 7);
    id.append(4, '\0');  // version
    id += '\2';          // channels
    for (int i = 0; i < 4; ++i) id += static_cast<char>(rate >> (8 * i) & 0xFF);
    id.append(13, '\0');
    // Two audio pages, the first at half the samples. The length must come from the last one:
    // 66150 samples at 22050 make 3.0 s, where the first page would give 1.5.
    return OggPage(0, id) + OggPage(0, std::string("\x03vorbis", 7)) + OggPage(samples / 2, "audio") +
           OggPage(samples, "audio");
}

std::string WithChunkBeforeData(std::string wave, const std::string& id, const std::string& body) {
    std::string chunk = id;
    for (int i = 0; i < 4; ++i) chunk += static_cast<char>(body.size() >> (8 * i) & 0xFF);
    chunk += body;
    // RIFF chunks start at even offsets. The three bytes "abc" keep a size of 3 but get a fourth
    // byte of padding, which a reader has to skip to find the data chunk.
    if (body.size() % 2) chunk += '\0';
    // Offset 36 is the end of the format chunk and the start of the data chunk in WaveBytes.
    return wave.insert(36, chunk);
}
} // namespace

TEST(ClipFormatTest, reads_the_length_of_wave_and_vorbis_files_and_refuses_damaged_ones) {
    struct Case {
        const char* what;
        std::string bytes;
        double length;     // negative: refused
        const char* error;
    };
    std::string floatWave = WaveBytes(1.0, 8000);
    // Offset 20 is the encoding: 1 is PCM, 3 is floating point. The value 0x55 used below is 85,
    // the number the error message has to show.
    floatWave[20] = 3;
    std::string mp3Wave = WaveBytes(1.0);
    mp3Wave[20] = 0x55;
    std::string noRate = WaveBytes(1.0);
    noRate.replace(24, 4, std::string(4, '\0'));
    // "truncated data" keeps 22050 of 44100 bytes, so the length follows the bytes present, 0.5 s,
    // and not the size the header declares. "no format" cuts out the 24 bytes of the format chunk,
    // and "no data" ends just before the data chunk. "vorbis header only" takes bytes from offset
    // 28, behind the first page header, to get at the first packet.
    const Case cases[] = {
        {"mono", WaveBytes(0.5), 0.5, ""},
        {"stereo 44100", WaveBytes(2.0, 44100, 2), 2.0, ""},
        {"float samples", floatWave, 1.0, ""},
        {"odd chunk before data", WithChunkBeforeData(WaveBytes(1.0), "LIST", "abc"), 1.0, ""},
        {"truncated data", WaveBytes(1.0).substr(0, 44 + 22050), 0.5, ""},
        {"vorbis", VorbisBytes(22050, 66150), 3.0, ""},
        {"compressed wave", mp3Wave, -1, "unsupported WAVE encoding 85"},
        {"zero rate", noRate, -1, "zero channels"},
        {"no format", WaveBytes(1.0).erase(12, 24), -1, "without a format chunk"},
        {"no data", WaveBytes(1.0).substr(0, 36), -1, "without sample data"},
        {"not vorbis", OggPage(0, "OpusHead........"), -1, "not Vorbis"},
        {"vorbis header only", OggPage(0, VorbisBytes(22050, 1).substr(28, 30)), -1, "without audio pages"},
        {"text", "hello, I am not a sound", -1, "neither WAVE nor Ogg"},
        {"empty", "", -1, "neither WAVE nor Ogg"},
    };
    const auto file = std::filesystem::temp_directory_path() / ("pk_clipformat_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        // The stream is closed at the end of the statement, before the file is read, and trunc
        // leaves nothing of a longer earlier case.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string error;
        const auto format = pk::ReadClipFormat(file, error);
        if (c.length < 0) {
            EXPECT_FALSE(format) << c.what;
            // Only part of the message is compared, so its wording around that part may change.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        } else {
            ASSERT_TRUE(format) << c.what << ": " << error;
            EXPECT_DOUBLE_EQ(format->length, c.length) << c.what;
        }
    }
    std::string error;
    EXPECT_FALSE(pk::ReadClipFormat(file.string() + ".none", error));
    EXPECT_EQ(error, "cannot read the file");
    std::filesystem::remove(file);
}

TEST_F(AudioFixture, clips_load_by_path_without_extension_wav_first_then_ogg) {
    // The two files differ in length, 0.5 s against 1.0 s, so the length tells which one was
    // loaded.
    WriteFile("Audio/both.wav", WaveBytes(0.5));
    WriteFile("Audio/both.ogg", VorbisBytes(22050, 22050));
    WriteFile("Audio/music.ogg", VorbisBytes(22050, 44100));
    struct Case {
        const char* path;
        double length;
    };
    const Case cases[] = {{"Audio/both", 0.5}, {"Audio/music", 2.0}};
    for (const auto& c : cases) {
        pk::Log::Capture capture;
        const auto clip = pk::Audio::LoadClip(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->Name(), c.path);
        EXPECT_DOUBLE_EQ(clip->Length(), c.length) << c.path;
        EXPECT_TRUE(capture.Entries().empty()) << c.path;
    }
}

TEST_F(AudioFixture, a_missing_or_damaged_clip_is_a_logged_error_and_a_silent_source) {
    // Has the marks of a WAVE file but no usable chunks behind them.
    WriteFile("Audio/broken.wav", "RIFF....WAVEjunk");
    struct Case {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"Audio/none", "no clip \"Audio/none\""},
        {"Audio/broken", "cannot load clip"},
        {"Audio/both.wav", "no clip"},  // extensions are not part of the path
    };
    for (const auto& c : cases) {
        pk::Log::Capture capture;
        const auto clip = pk::Audio::LoadClip(c.path);
        EXPECT_FALSE(clip) << c.path;
        EXPECT_TRUE(capture.Contains(c.error, pk::LogLevel::Error)) << c.path;

        auto& source = Source(c.path);
        // The clip is null here; a source has to accept that and stay silent.
        source.SetClip(clip);
        source.Play();
        EXPECT_FALSE(source.IsPlaying()) << c.path;
    }
    // Loads may be recorded, but no source may have started a voice.
    for (const auto& r : backend->Requests()) EXPECT_EQ(r.op, Op::Load);
}

TEST_F(AudioFixture, clip_paths_that_leave_the_resources_are_refused_before_any_file_is_touched) {
    WriteFile("Audio/ok.wav", WaveBytes(0.5));
    // Climbs out of the root and comes back in to a file that exists, so the refusal is due to how
    // the path is written and not to a missing file. The length 13 on the last path keeps the
    // bytes after its embedded zero.
    const std::string outside = "../" + root.filename().string() + "/Audio/ok";
    const std::string paths[] = {outside, root.string() + "/Audio/ok", "Audio\\ok", "Audio/../Audio/ok",
                                 "Audio//ok", "./Audio/ok", "", std::string("Audio/ok\0.wav", 13)};
    for (const auto& path : paths) {
        pk::Log::Capture capture;
        EXPECT_FALSE(pk::Audio::LoadClip(path)) << path;
        EXPECT_TRUE(capture.Contains("refused clip path", pk::LogLevel::Error)) << path;
    }
    EXPECT_TRUE(backend->Requests().empty());
    // The plain spelling loads, which shows that the file was there throughout.
    EXPECT_TRUE(pk::Audio::LoadClip("Audio/ok"));
}

TEST_F(AudioFixture, the_generated_sounds_cover_every_key_the_game_plays) {
    // Replaces the fixture's temp folder with the real assets, which the build supplies as a
    // macro.
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    const char* keys[] = {"bgm1", "button", "victory", "model_select", "getRew", "chest_open",
                          "slide", "blocked", "saw", "fly_out", "fail"};
    for (const char* key : keys) {
        pk::Log::Capture capture;
        const auto clip = pk::Audio::LoadClip(std::string("Audio/") + key);
        ASSERT_TRUE(clip) << key;
        // Wide bounds that catch an empty or runaway sound without fixing exact lengths.
        EXPECT_GT(clip->Length(), 0.03) << key;
        EXPECT_LT(clip->Length(), 30.0) << key;
    }
}
