/*
 * Drives the audio manager against a backend that only records requests, so each test can compare
 * the clips started with the calls it made. The fixture writes its own sound files and key table
 * into a temporary folder, and AudioMgr::Initialize reads the table from there. A test then
 * usually calls Ready, plays something, moves the manual clock with Wait and looks at the recorded
 * starts and the state of the sources. The backend and the resource root are shared by the whole
 * process, so they are put in place first and put back at the end. The last test uses the shipped
 * assets instead of the temporary folder.
 */
#include "game/ui/audio/AudioMgr.h"

#include "game/core/data/DataManager.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/util/MUtilFile.h"
#include "game/player/DB.h"
#include "platform/audio/Audio.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "tests/platform/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Op = pk::NullAudioBackend::Op;

namespace {

// The audio manager on a headless engine with tweens, the null backend and
// resources of the test's own: three-second clips, so sounds are still
// playing when the next one comes.
class AudioMgrTest : public ::testing::Test {
protected:
    // Backend and root go in before a test first asks for AudioMgr::I(), and the table is on disk
    // before Initialize can look for it. The entries differ on purpose: only "tap" has an
    // interval, and "tap" and "victory" give no volume.
    AudioMgrTest() {
        pk::Audio::Install(backend);
        pk::Resources::SetRoot(root);
        for (const char* name : {"bgm1", "button", "tap", "victory"}) Write("Audio/" + std::string(name) + ".wav", WaveBytes(3));
        WriteTable(R"({
            "bgm1":    {"file": "Audio/bgm1", "volume": 0.5},
            "button":  {"file": "Audio/button", "volume": 0.8},
            "tap":     {"file": "Audio/tap", "interval": 0.5},
            "victory": {"file": "Audio/victory"}
        })");
        engine.Frame();
    }
    // The body runs while the engine and the tweens still exist, since members are destroyed after
    // it. The root goes back to the shipped assets for whatever test runs next in the process. The
    // error_code overload reports a failed removal instead of throwing, because an exception
    // leaving a destructor would end the program.
    ~AudioMgrTest() override {
        pk::Audio::Install(nullptr);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Creates missing parent folders and replaces a file that is already there. The stream is a
    // temporary, so it is closed and flushed at the end of the statement and the manager can read
    // the file straight away.
    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    // Replaces the whole table. A test that wants its own entries calls this before Ready, because
    // the table is read in Initialize.
    void WriteTable(const std::string& json) { Write("Json/Other/cfgAudio.json", json); }

    // Reads the table as it stands on disk now, then drops the requests recorded so far, so that
    // Started counts only what the test itself plays. It may be called again in one test to load a
    // changed table.
    AudioMgr& Ready() {
        AudioMgr& audio = AudioMgr::I();
        audio.Initialize();
        backend->ClearRequests();
        return audio;
    }
    // Moves the clock and then runs a single frame. Time stands still between calls to Wait, so
    // several plays in a row happen at the same instant.
    void Wait(double seconds) {
        clock.Advance(seconds);
        engine.Frame();
    }
    // The clips started, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> clips;
        for (const auto& r : backend->Requests())
            if (r.op == Op::Start) clips.push_back(r.clip);
        return clips;
    }
    // One flag for each pooled source, in index order; the music source and the looping sounds are
    // not part of it.
    std::vector<bool> Playing(const AudioMgr& audio) const {
        std::vector<bool> playing;
        for (int i = 0; i < AudioMgr::nAudioPoolCount; ++i) playing.push_back(audio.SoundSource(i).IsPlaying());
        return playing;
    }

    // Process id and test name together keep test processes that run side by side out of each
    // other's folders. The name is available here because GoogleTest builds the fixture while its
    // test is the current one.
    fs::path root = fs::temp_directory_path() / ("pk_audiomgr_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<pk::NullAudioBackend> backend = std::make_shared<pk::NullAudioBackend>();
    // The order of these three members matters: the engine holds on to the clock and the tweens to
    // the engine, so each is built after the one it needs and destroyed before it.
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
};

// The index stays at -1 until a sound is played, which is why the first sound lands on source 0.
TEST_F(AudioMgrTest, builds_its_music_source_and_five_pooled_sources) {
    AudioMgr& audio = AudioMgr::I();
    const pk::SceneObject& self = audio.Owner();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) names.push_back(self.Child(i).Name());
    EXPECT_EQ(names, (std::vector<std::string>{"music", "sound_0", "sound_1", "sound_2", "sound_3", "sound_4"}));
    EXPECT_EQ(audio.CurPlayingIndex(), -1);
}

// Five plays take sources 0 to 4, and the sixth wraps round to 0. The clips last three seconds and
// the clock does not move, so all five are still sounding when "victory" arrives.
TEST_F(AudioMgrTest, sounds_rotate_over_the_pool_and_the_sixth_silences_source_zero) {
    AudioMgr& audio = Ready();
    for (int i = 0; i < 5; ++i) {
        audio.PlaySound("button");
        EXPECT_EQ(audio.CurPlayingIndex(), i);
    }
    EXPECT_EQ(Playing(audio), std::vector<bool>(5, true));
    // Stops are compared before and after the sixth play, because earlier plays may have recorded
    // some of their own.
    const auto stopsBefore = std::count_if(backend->Requests().begin(), backend->Requests().end(),
                                           [](const auto& r) { return r.op == Op::Stop; });

    audio.PlaySound("victory");
    EXPECT_EQ(audio.CurPlayingIndex(), 0);
    EXPECT_EQ(audio.SoundSource(0).Clip()->Name(), "Audio/victory");
    EXPECT_TRUE(audio.SoundSource(1).IsPlaying()) << "the other sources play on";
    const auto stopsAfter = std::count_if(backend->Requests().begin(), backend->Requests().end(),
                                          [](const auto& r) { return r.op == Op::Stop; });
    EXPECT_GE(stopsAfter, stopsBefore + 1) << "the button sound on source 0 was stopped";
    EXPECT_EQ(Started().back(), "Audio/victory");
}

// The lock runs from the play that set it and is not renewed by refused ones. With "tap" played at
// 0 s and refused at 0.2 s and 0.4 s, the try at 0.6 s is past the 0.5 s interval and sounds; had
// the refusal at 0.2 s started the lock anew, it would have held until 0.7 s.
TEST_F(AudioMgrTest, a_locked_key_plays_once_but_still_takes_the_next_source) {
    AudioMgr& audio = Ready();
    audio.PlaySound("button");  // source 0
    audio.PlaySound("tap");     // source 1, locks "tap" for 0.5 s
    audio.PlaySound("button");  // source 2
    Wait(0.2);
    audio.PlaySound("tap");     // locked: source 3 is taken, nothing plays
    EXPECT_EQ(audio.CurPlayingIndex(), 3);
    EXPECT_EQ(Started(), (std::vector<std::string>{"Audio/button", "Audio/tap", "Audio/button"}));
    EXPECT_FALSE(audio.SoundSource(3).IsPlaying());

    Wait(0.2);
    audio.PlaySound("button");  // source 4
    audio.PlaySound("button");  // source 0 again, still playing its first sound
    audio.PlaySound("tap");     // source 1 is silenced although "tap" is still locked
    // Taking a source silences it before the lock is looked at, so a refused "tap" still cuts off
    // the sound that source 1 was playing.
    EXPECT_FALSE(audio.SoundSource(1).IsPlaying());

    Wait(0.2);  // 0.6 s after the first tap
    audio.PlaySound("tap");
    EXPECT_EQ(audio.CurPlayingIndex(), 2);
    EXPECT_EQ(Started().back(), "Audio/tap");
    EXPECT_TRUE(audio.SoundSource(2).IsPlaying());
}

// Nothing may reach the backend at the time of the call. The wait of 0.31 s ends just past the
// delay of 0.3 s.
TEST_F(AudioMgrTest, a_delayed_sound_starts_after_its_delay) {
    AudioMgr& audio = Ready();
    audio.PlaySound("button", 0.3f);
    EXPECT_TRUE(Started().empty());
    Wait(0.31);
    EXPECT_EQ(Started(), std::vector<std::string>{"Audio/button"});
}

// Neither an unknown key nor a play with the switch off moves the index, unlike a locked key,
// which does use up a source.
TEST_F(AudioMgrTest, sound_switch_and_unknown_keys) {
    AudioMgr& audio = Ready();
    {
        pk::Log::Capture log;
        audio.PlaySound("nope");
        EXPECT_TRUE(log.Contains("AudioMgr play not key:nope", pk::LogLevel::Error));
        EXPECT_EQ(audio.CurPlayingIndex(), -1) << "an unknown key takes no source";
    }
    audio.SetSoundOn(false);
    audio.PlaySound("button");
    audio.PlaySoundLoop("button", "engine");
    EXPECT_EQ(audio.CurPlayingIndex(), -1);
    EXPECT_TRUE(Started().empty());

    audio.SetSoundOn(true);
    audio.PlaySound("button");
    EXPECT_EQ(Started(), std::vector<std::string>{"Audio/button"});
}

// One second into a three-second clip the music is still running, so the second call finds its key
// already playing and leaves it alone. The volume of 0.5 comes from the table.
TEST_F(AudioMgrTest, the_same_music_twice_does_not_restart_it) {
    AudioMgr& audio = Ready();
    audio.PlayMusic("bgm1");
    Wait(1);
    audio.PlayMusic("bgm1");
    EXPECT_EQ(Started(), std::vector<std::string>{"Audio/bgm1"});
    EXPECT_TRUE(audio.MusicSource().Loop());
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 0.5f);
}

// The key is remembered even while nothing may sound, and that is what SetMusicOn(true) uses to
// start the clip.
TEST_F(AudioMgrTest, music_off_keeps_the_key_and_switching_on_starts_it_from_the_beginning) {
    AudioMgr& audio = Ready();
    audio.SetMusicOn(false);
    audio.PlayMusic("bgm1");
    EXPECT_EQ(audio.MusicKey(), "bgm1");
    EXPECT_TRUE(Started().empty());

    audio.SetMusicOn(true);
    EXPECT_EQ(Started(), std::vector<std::string>{"Audio/bgm1"});
    EXPECT_TRUE(audio.MusicSource().IsPlaying());
}

// Pausing takes the volume to zero and ends playback, and resuming makes a fresh start request,
// hence two starts of the same clip. Stopping differs from pausing in that it also clears the key,
// so a later resume has nothing to start.
TEST_F(AudioMgrTest, resume_after_a_pause_starts_the_key_again_at_its_table_volume) {
    AudioMgr& audio = Ready();
    audio.PlayMusic("bgm1");
    Wait(1);
    audio.PauseMusic();
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 0.0f);
    EXPECT_FALSE(audio.MusicSource().IsPlaying());

    audio.ResumeMusic();
    EXPECT_EQ(Started(), (std::vector<std::string>{"Audio/bgm1", "Audio/bgm1"}));
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 0.5f);
    // The newest request belongs to the restarted voice. The clock has not moved since, so a
    // position of zero shows that the second already played was not carried over.
    EXPECT_NEAR(backend->Position(backend->Requests().back().voice), 0.0, 1e-9);

    audio.StopMusic();
    EXPECT_EQ(audio.MusicKey(), "");
    EXPECT_FALSE(audio.MusicSource().IsPlaying());
    audio.ResumeMusic();
    EXPECT_FALSE(audio.MusicSource().IsPlaying()) << "no key, nothing to resume";
}

// Loops are looked up by the name given to PlaySoundLoop, which is also the name of the object
// that owns the source. They live outside the pool, yet StopSoundAll silences both kinds.
TEST_F(AudioMgrTest, looping_sounds_get_a_source_each_until_stopped) {
    AudioMgr& audio = Ready();
    audio.PlaySoundLoop("tap", "saw_1");
    audio.PlaySoundLoop("tap", "saw_1");  // the lock does not apply to loops
    audio.PlaySoundLoop("button");
    pk::AudioSource& saw = audio.GetLoopAudioSource("saw_1");
    EXPECT_EQ(saw.Owner().Name(), "saw_1");
    EXPECT_TRUE(saw.Loop());
    EXPECT_EQ(Started().size(), 3u);
    audio.PlaySound("victory");

    audio.StopSoundAll();
    EXPECT_FALSE(saw.IsPlaying());
    EXPECT_EQ(Playing(audio), std::vector<bool>(5, false));
    EXPECT_EQ(&audio.GetLoopAudioSource("saw_1"), &saw) << "stopped loops stay registered";

    // The Ref can still be asked after its object is gone, whereas the plain reference saw must
    // not be used once the loop is stopped by name. Unlike StopSoundAll, StopSoundLoop removes the
    // object itself, and a frame passes before that is checked.
    const pk::Ref<pk::SceneObject> sawObject(saw.Owner());
    audio.StopSoundLoop("saw_1");
    Wait(0.01);
    EXPECT_FALSE(sawObject.Alive());
}

// Three forms of path are tried: one that climbs out with "..", one that names another folder, and
// an absolute one. The file behind "b" really exists, so its refusal is not a matter of a missing
// clip.
TEST_F(AudioMgrTest, clip_files_outside_the_sound_folder_are_refused) {
    Write("Json/secret.wav", WaveBytes(1));
    WriteTable(R"({"a": {"file": "../Audio/bgm1"}, "b": {"file": "Json/secret"}, "c": {"file": "/tmp/x"}})");
    AudioMgr& audio = Ready();
    for (const char* key : {"a", "b", "c"}) {
        SCOPED_TRACE(key);
        pk::Log::Capture log;
        audio.PlaySound(key);
        EXPECT_TRUE(log.Contains("refused clip file", pk::LogLevel::Error));
    }
    EXPECT_TRUE(Started().empty());
}

// The table is on disk during the first two calls but has not been read, so the keys mean nothing
// yet. It is then removed before Initialize, which has to log the problem and leave the manager
// silent.
TEST_F(AudioMgrTest, nothing_plays_before_the_table_or_without_one) {
    AudioMgr& audio = AudioMgr::I();
    audio.PlaySound("button");
    audio.PlayMusic("bgm1");
    EXPECT_TRUE(Started().empty());

    fs::remove(root / "Json/Other/cfgAudio.json");
    pk::Log::Capture log;
    audio.Initialize();
    EXPECT_TRUE(log.Contains("no audio table", pk::LogLevel::Error));
    audio.PlaySound("button");
    EXPECT_TRUE(Started().empty());
}

// The two number cases fail at different stages: 1e300 fits a double but not a float, whose limit
// is about 3.4e38, while 1e999 is too large even for a double and is refused as JSON.
TEST_F(AudioMgrTest, a_table_that_cannot_be_used_is_reported_naming_it_and_plays_nothing) {
    enum class Kind { Text, Folder, OverCap };
    struct Case {
        const char* what;
        Kind kind;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"volume too large for a float", Kind::Text, R"({"button": {"file": "Audio/button", "volume": 1e300}})",
         "Json/Other/cfgAudio: field 'button.volume': number out of range"},
        {"interval too large for JSON", Kind::Text, R"({"button": {"file": "Audio/button", "interval": 1e999}})",
         "Json/Other/cfgAudio: field 'button.interval': not valid JSON"},
        {"cut short", Kind::Text, R"({"button": {"file": )", "Json/Other/cfgAudio: not valid JSON at byte"},
        {"a folder", Kind::Folder, nullptr, "cfgAudio.json: cannot be read: it is a folder"},
        {"over the cap", Kind::OverCap, R"({})", "cfgAudio.json: cannot be read: larger than 16777216 bytes"},
    };
    const fs::path file = root / "Json/Other/cfgAudio.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left. Without it the folder made by the fourth case would
        // stand where the fifth has to write a file.
        fs::remove_all(file);
        if (c.kind == Kind::Folder) fs::create_directories(file);
        else WriteTable(c.text);
        if (c.kind == Kind::OverCap) fs::resize_file(file, pk::MaxDataFileBytes + 1);  // sparse: costs no disk
        // Capturing begins before Ready, because the errors are logged while Initialize reads the
        // table.
        pk::Log::Capture log;
        AudioMgr& audio = Ready();
        EXPECT_TRUE(log.Contains("audio table unusable", pk::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.message, pk::LogLevel::Error));
        audio.PlaySound("button");
        EXPECT_TRUE(Started().empty());
    }
}

// The record is changed before AudioMgr::I() is first called, and Initialize is not needed for the
// switches. Sound was left untouched in the record and so is on.
TEST_F(AudioMgrTest, switches_start_from_the_user_record) {
    pk::MemoryPrefStore store;
    Tolvane::DataCenter::Utility::LocalStoreOperator::SetStore(&store);
    {
        Tolvane::DataCenter::DataManager manager;
        DB::Init(manager);
        DB::User->BMusic(false);
        AudioMgr& audio = AudioMgr::I();
        EXPECT_FALSE(audio.IsMusicOn());
        EXPECT_TRUE(audio.IsSoundOn());
        // Cleared while the manager is still alive, and the store is likewise taken out below
        // before it goes out of scope, so no global pointer outlives its object.
        DB::User = nullptr;
    }
    Tolvane::DataCenter::Utility::LocalStoreOperator::SetStore(nullptr);
}

// The overlay path is the folder, then the version, then the same relative path as the built-in
// table. The downloaded table is used in place of the built-in one and not merged with it:
// "button" now plays the victory clip and "bgm1" is gone.
TEST_F(AudioMgrTest, downloaded_table_replaces_the_built_in_one) {
    MUtil::File::SetOverlayFolder(root / "data", "1.0.0");
    Write("data/1.0.0/Json/Other/cfgAudio.json", R"({"button": {"file": "Audio/victory"}})");
    AudioMgr& audio = Ready();
    audio.PlaySound("button");
    EXPECT_EQ(Started(), std::vector<std::string>{"Audio/victory"});
    EXPECT_FALSE(audio.AudioInfos()->contains("bgm1"));
}

// The shipped table holds every key the game plays, each with its clip.
TEST(AudioTableAsset, every_key_the_game_plays_has_a_clip) {
    // Built by hand rather than by the fixture, since the clips and the table have to come from
    // the shipped assets.
    pk::ManualClock clock;
    pk::Engine engine{clock};
    auto backend = std::make_shared<pk::NullAudioBackend>();
    pk::Audio::Install(backend);
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    AudioMgr& audio = AudioMgr::I();
    audio.Initialize();
    // The table is an optional that is empty when loading failed, so the test has to stop here
    // before the loop reads through it.
    ASSERT_TRUE(audio.AudioInfos().has_value());
    for (const char* key : {"bgm1", "button", "victory", "model_select", "getRew", "chest_open", "slide", "blocked",
                            "saw", "fly_out", "fail"}) {
        SCOPED_TRACE(key);
        auto it = audio.AudioInfos()->find(key);
        // Ends the test on a missing key, because the lines below read through the iterator.
        ASSERT_NE(it, audio.AudioInfos()->end());
        EXPECT_NE(it->second->GetClip(), nullptr);
        EXPECT_GT(it->second->volume, 0.0f);
    }
    pk::Audio::Install(nullptr);
}

} // namespace
