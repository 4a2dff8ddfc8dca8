#include "app/Program.h"

#include "app/DataFolder.h"
#include "app/NativeLayer.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/util/MUtilFile.h"
#include "game/gameplay/dialogs/victory/VictoryDialog.h"
#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelManager.h"
#include "game/meta/energy/EnergyMgr.h"
#include "game/meta/energy/EnergyTemplates.h"
#include "game/meta/home/HomeTemplates.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/chests/ChestTemplates.h"
#include "game/meta/settings/AccountReset.h"
#include "game/meta/settings/SettingTemplates.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/MetaTemplates.h"
#include "game/meta/special/SpecialBlockRewardManager.h"
#include "game/meta/skins/SkinColoring.h"
#include "game/services/analytics/LogEventLogin.h"
#include "game/services/notifications/NotificationMessageManager.h"
#include "game/services/update/ConfigServerSetting.h"
#include "game/startup/LoadingScene.h"
#include "game/startup/StartupTemplates.h"
#include "game/meta/store/RemoveAdDialog.h"
#include "game/meta/store/StoreTemplates.h"
#include "game/ui/frame/FrameTemplates.h"
#include "game/ui/frame/SceneShells.h"
#include "platform/audio/Audio.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/QuitSignal.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/storage/SqlitePrefStore.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScriptedPointerSource.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/sdl/SdlPointerSource.h"
#include "platform/ui/sdl/TtfFontCache.h"
#include "platform/ui/sdl/TtfTextMeasurer.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>

namespace plonkit {
namespace {
// The size the game is laid out for: a portrait phone screen.
constexpr pk::Vector2 kScreen{720, 1280};
constexpr double kScriptFrameSeconds = 1.0 / 60;

// The preference store's file in the data folder.
constexpr const char* kStoreFile = "prefs.sqlite";

using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

// A cleared account: the models hold their defaults again, so every manager
// is made anew from them and nothing of the old player stays in memory.
void RemakeManagers() {
    LevelManager::Dispose();
    SkinManager::Dispose();
    ChallengeLevelManager::Dispose();
    HintManager::Dispose();
    ChestRoomManager::Dispose();
    LevelManager::I().InitData();
    SkinManager::I().InitData();
    ChallengeLevelManager::I().InitData();
    HintManager::I().InitData();
    ChestRoomManager::I().InitData();
}
} // namespace

Program::Program(ProgramOptions options) : _options(std::move(options)) {}

Program::~Program() {
    // The scene objects go first, while the store, the sound and the fonts
    // they may still use stand: a dialog open at exit stores what it holds.
    if (_engine) _engine->DestroyAllObjects();
    if (_prefs) Store::Save();
    // Nothing may measure with fonts or play on a device that is about to close.
    pk::TextMeasurer::SetCurrent(nullptr);
    pk::Audio::Install(nullptr);
    pk::HttpClient::Install(nullptr);
    if (_prefs) Store::SetStore(nullptr);
}

int Program::Run() {
    if (const int code = Prepare(); code >= 0) return code;
    const std::int64_t ran = Loop();
    _engine->ApplicationQuit();
    return Report(ran);
}

int Program::Prepare() {
    if (_options.assets) {
        if (!std::filesystem::is_directory(*_options.assets))
            return ProgramOptions::Usage("no assets folder at \"" + _options.assets->string() + "\"");
        pk::Resources::SetRoot(*_options.assets);
    } else if (auto beside = pk::Resources::FindBesideExecutable()) {
        pk::Resources::SetRoot(*beside);
    } else {
        std::fprintf(stderr, "plonkit: no assets folder beside the program; pass --assets DIR\n");
        return 1;
    }
    std::printf("plonkit: assets from %s\n", pk::Resources::Root().string().c_str());

    std::string error;
    if (auto folder = DataFolder::Prepare(_options.dataDir, error)) {
        _dataFolder = *folder;
    } else {
        std::fprintf(stderr, "plonkit: %s\n", error.c_str());
        return 1;
    }
    std::printf("plonkit: data folder %s\n", _dataFolder.string().c_str());

    // Read before anything opens, so a bad script costs no window.
    std::optional<pk::PointerScript> script;
    if (_options.script) {
        std::string text;
        try {
            text = pk::ReadDataFile(*_options.script);
        } catch (const pk::FileReadError& e) {
            std::fprintf(stderr, "plonkit: script %s\n", e.what());
            return 2;
        }
        script = pk::PointerScript::Parse(text, error);
        if (!script) {
            std::fprintf(stderr, "plonkit: %s: %s\n", _options.script->string().c_str(), error.c_str());
            return 2;
        }
        auto manual = std::make_unique<pk::ManualClock>();
        _manualClock = manual.get();
        _clock = std::move(manual);
    } else {
        _clock = std::make_unique<pk::SystemClock>();
    }

    pk::QuitSignal::Install();
    _engine = std::make_unique<pk::Engine>(*_clock);
    pk::QuitSignal::Attach(*_engine);
    if (const int code = PrepareNative(); code >= 0) return code;
    _tweens = std::make_unique<pk::TweenManager>(*_engine);
    pk::HttpClient::Install(std::make_shared<pk::CurlHttpClient>());
    pk::HttpClient::Attach(*_engine);

    if (_options.headless) {
        _backend = std::make_unique<pk::NullBackend>(kScreen);
        pk::TextMeasurer::SetCurrent(nullptr);  // the fixed-width stand-in: no fonts are opened
        pk::Audio::Install(std::make_shared<pk::NullAudioBackend>());
    } else if (!OpenWindow()) {
        return 1;
    }
    std::printf("plonkit: sound through the %s backend\n", std::string(pk::Audio::Backend().Name()).c_str());

    _render = std::make_unique<pk::RenderSystem>(*_engine, *_backend);
    _ui = std::make_unique<pk::UiSystem>(*_engine, kScreen);
    _events = std::make_unique<pk::EventSystem>(*_engine);
    if (script) {
        _script = std::make_unique<pk::ScriptedPointerSource>(*_engine, *_events, std::move(*script));
        std::printf("plonkit: pointer input from %s on a manual clock of %g s a frame%s\n",
                    _options.script->string().c_str(), kScriptFrameSeconds,
                    _window ? " (the window's mouse and touch are ignored)" : "");
    } else if (_window) {
        _pointer = std::make_unique<pk::SdlPointerSource>(*_engine, *_events, _window->Window(), kScreen);
    }

    if (!PrepareGame()) return 1;

    WireScreenshot();
    WireEnd();
    std::fflush(stdout);
    return -1;
}

bool Program::PrepareGame() {
    // Every write is on disk at once; the flush on pause is the durability
    // point against a power loss.
    _prefs = std::make_unique<pk::SqlitePrefStore>(_dataFolder / kStoreFile);
    Store::SetStore(_prefs.get());
    Store::RegisterApplicationEvent();
    // The configuration downloaded for this version overrides the built-in files.
    try {
        MUtil::File::SetOverlayFolder(_dataFolder, LogEventLogin::AppVersion());
    } catch (const MUtil::FileError& e) {
        std::fprintf(stderr, "plonkit: %s\n", e.what());
        return false;
    }
    ConfigServerSetting::SetOverride(_options.configServer);

    // The parts of the game fill one another's seams; none reads data.
    SkinColoring::InstallSeam();
    EnergyMgr::InstallSeams();
    SpecialBlockRewardManager::InstallSeam();
    HomeTemplates::InstallSeam();
    RemoveAdDialog::InstallSeam();
    Scenes::GameScene::Victory::VictoryDialog::InstallSeam();

    GameSceneTemplates::Register(_engine->Templates());
    HomeTemplates::Register(_engine->Templates());
    MetaTemplates::Register(_engine->Templates());
    EnergyTemplates::Register(_engine->Templates());
    ChestTemplates::Register(_engine->Templates());
    StoreTemplates::Register(_engine->Templates());
    Scenes::GameScene::Victory::VictoryDialog::RegisterTemplate(_engine->Templates());
    FrameTemplates::Register(_engine->Templates());
    SettingTemplates::Register(_engine->Templates());
    SceneShells::Register(_engine->Templates());
    StartupTemplates::Register(*_engine);

    // The loading screen reads the tables; what this program keeps of them follows at once.
    LoadingScene::OnTablesLoaded = [native = _native.get()] {
        LevelManager::I().InitData();
        native->SetStorePrices();
    };
    AccountReset::SetPreparation(RemakeManagers);
    // Kept for the whole run; it tells the login events how the app was opened.
    _engine->CreateObject("NotificationMessageManager").AddComponent<NotificationMessageManager>();
    // The first scene applies the process settings and opens the loading screen.
    if (!_engine->LoadScene(StartupTemplates::LaunchScene)) return false;
    if (_window && pk::Application::SleepTimeout() == pk::Application::kNeverSleep) SDL_DisableScreenSaver();
    return true;
}

int Program::PrepareNative() {
    pk::SimSettings settings;
    if (_options.sim) {
        std::string error;
        auto read = NativeLayer::ReadSettings(*_options.sim, error);
        if (!read) {
            std::fprintf(stderr, "plonkit: %s\n", error.c_str());
            return 2;
        }
        settings = std::move(*read);
    }
    _native = std::make_unique<NativeLayer>(*_engine, _dataFolder, std::move(settings));
    std::printf("plonkit: simulated SDK layer%s%s; native calls in %s\n", _options.sim ? " from " : "",
                _options.sim ? _options.sim->string().c_str() : " with its defaults", (_dataFolder / "native" / "calls.jsonl").string().c_str());
    return -1;
}

bool Program::OpenWindow() {
    _window = pk::SdlWindow::Open({.title = "Plonkit", .width = static_cast<int>(kScreen.x), .height = static_cast<int>(kScreen.y)});
    if (!_window) {
        std::fprintf(stderr, "plonkit: cannot open a window; run with --headless, or with SDL_VIDEODRIVER=dummy to draw without a display\n");
        return false;
    }
    auto sdl = std::make_unique<pk::SdlBackend>(_window->Renderer(), kScreen);
    if (!sdl->Ready()) {
        std::fprintf(stderr, "plonkit: the renderer cannot draw the frame\n");
        return false;
    }
    // Rasterised art is kept between runs, so a later start draws without rasterising again.
    sdl->SetRasterCache(_dataFolder / "cache" / "raster");
    _backend = std::move(sdl);

    // Layout measures with the fonts the backend draws with; without them
    // it keeps the fixed-width stand-in and the labels still get room.
    _fonts = std::make_unique<pk::TtfFontCache>();
    if (_fonts->Ready()) {
        _measurer = std::make_unique<pk::TtfTextMeasurer>(*_fonts);
        pk::TextMeasurer::SetCurrent(_measurer.get());
    }
    // Falls back to the null backend, with a warning, when no device opens.
    pk::Audio::Install(pk::SdlAudioBackend::Open());

    // Closing the window ends the app the way a phone does: a pause first.
    _engine->AddHook(pk::FramePhase::PlatformEvents, [this] {
        if (!_window->PollCloseRequested() || _engine->QuitRequested()) return;
        _end = End::WindowClosed;
        _engine->PostApplicationPause(true);
        _engine->RequestQuit();
    });
    std::printf("plonkit: window %dx%d showing a %dx%d screen (%s renderer)\n", _window->PixelWidth(), _window->PixelHeight(),
                static_cast<int>(kScreen.x), static_cast<int>(kScreen.y), _window->Software() ? "software" : "accelerated");
    return true;
}

void Program::WireScreenshot() {
    if (!_options.screenshot) return;
    _engine->AddHook(pk::FramePhase::Draw, [this] {
        const Screenshot& shot = *_options.screenshot;
        if (_engine->FrameCount() != shot.frame) return;
        _screenshotWritten = _backend->SaveScreenshot(shot.file);
        if (_screenshotWritten) std::printf("plonkit: frame %lld written to %s\n", shot.frame, shot.file.string().c_str());
    });
}

void Program::WireEnd() {
    // A scripted run lasts until its last step has been dispatched and drawn,
    // and until its screenshot is taken; --frames overrides both.
    if (!_script || _options.frames) return;
    _engine->AddHook(pk::FramePhase::Draw, [this] {
        if (!_script->Finished() || _engine->QuitRequested()) return;
        if (_options.screenshot && _engine->FrameCount() < _options.screenshot->frame) return;
        _end = End::Script;
        _engine->RequestQuit();
    });
}

std::int64_t Program::Loop() {
    std::int64_t frames = _options.headless ? 60 : -1;
    if (_options.screenshot) frames = _options.screenshot->frame;
    if (_script) frames = -1;
    if (_options.frames) frames = *_options.frames;

    if (!_manualClock) return _engine->Run({.frames = frames, .framesPerSecond = static_cast<double>(pk::Application::TargetFrameRate())});
    // Unpaced: every frame is 1/60 s of game time however long it took.
    std::int64_t ran = 0;
    while (!_engine->QuitRequested() && (frames < 0 || ran < frames)) {
        _engine->Frame();
        ++ran;
        _manualClock->Advance(kScriptFrameSeconds);
    }
    return ran;
}

int Program::Report(std::int64_t ran) const {
    const char* why = "";
    if (!LoadingScene::StartFailure().empty()) {
        why = ", the game could not start";
    } else if (_engine->QuitRequested()) {
        switch (_end) {
        case End::Script: why = ", the script ended"; break;
        case End::WindowClosed: why = ", the window was closed"; break;
        case End::None: why = ", stopped by a signal"; break;
        }
    } else if (_script && !_script->Finished()) {
        why = ", before the script ended";
    }
    std::printf("plonkit: ran %lld frames%s\n", static_cast<long long>(ran), why);
    if (!LoadingScene::StartFailure().empty()) {
        std::fprintf(stderr, "plonkit: %s\n", LoadingScene::StartFailure().c_str());
        return 1;
    }
    if (_options.screenshot && !_screenshotWritten) {
        std::fprintf(stderr, "plonkit: no screenshot written to %s\n", _options.screenshot->file.string().c_str());
        return 1;
    }
    return 0;
}

} // namespace plonkit
