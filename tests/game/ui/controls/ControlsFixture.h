/*
 * Gives control tests a game environment of their own: a temporary resource folder holding sounds,
 * an audio table and language tables, a recording audio backend and an in-memory preference store.
 * The constructor plugs these into process-wide managers, and the destructor unplugs them again
 * before the members die. In between, a test adds resources to the folder, advances time in frames
 * and reads back which clips were started.
 */
#pragma once

#include "game/core/data/LocalStoreOperator.h"
#include "game/core/util/MUtilFile.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/platform/ui/UiFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The UI on a headless engine with tweens, plus resources of the test's own:
// a click sound and two language tables.
class ControlsFixture : public UiFixture {
protected:
    using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

    // The backend, folder and files are in place before AudioMgr initialises. ClearRequests comes
    // last, so requests made during set-up don't show up in Sounds().
    ControlsFixture() {
        pk::Audio::Install(audio);
        pk::Resources::SetRoot(root);
        MUtil::File::SetOverlayFolder(root / "data", "1.0.0");
        Store::SetStore(&prefs);
        Write("Audio/button.wav", WaveBytes(0.2));
        Write("Audio/deny.wav", WaveBytes(0.2));
        Write("Json/Other/cfgAudio.json", R"({"button": {"file": "Audio/button"}, "deny": {"file": "Audio/deny"}})");
        Write("Json/Other/Languages/LanguageConfig.json", R"([
            {"index": 0, "name": "English", "describe": "English"},
            {"index": 1, "name": "German", "describe": "Deutsch"}
        ])");
        Write("Json/Other/Languages/English.json",
              R"({"hello": "Hello", "pair": "{0} of {1}", "percent": "100%s {0}", "level": "Level {0}"})");
        Write("Json/Other/Languages/German.json", R"({"hello": "Hallo", "level": "Stufe {0}"})");
        LanguageManager::Clear();
        AudioMgr::I().Initialize();
        Frame();
        audio->ClearRequests();
    }
    // The body runs before the members are destroyed, so the store's raw pointer to prefs is
    // withdrawn while prefs still exists. With the error_code overload a failed removal doesn't
    // throw out of the destructor.
    ~ControlsFixture() override {
        LanguageManager::Clear();
        Store::SetStore(nullptr);
        pk::Audio::Install(nullptr);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((root / relative).parent_path());
        // Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of the
        // statement, so a reader that follows sees the whole file.
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    // Clips started since the fixture was ready, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> clips;
        for (const auto& r : audio->Requests())
            if (r.op == pk::NullAudioBackend::Op::Start) clips.push_back(r.clip);
        return clips;
    }

    // Frames of 1/100 s until `seconds` have passed.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.29 * 100 comes out just below 29 and would
        // otherwise be cut to 28.
        const int frames = static_cast<int>(seconds * 100 + 0.5);
        for (int i = 0; i < frames; ++i) Frame(0.01);
    }

    // Process id and test name keep tests in parallel processes out of each other's folder. The
    // test name exists only while a test runs, so the fixture can't be built outside one.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("pk_controls_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<pk::NullAudioBackend> audio = std::make_shared<pk::NullAudioBackend>();
    pk::MemoryPrefStore prefs;
    pk::TweenManager tweens{engine};
};
