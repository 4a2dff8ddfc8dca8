/*
 * Runs the start-up behind a progress bar and then opens the first playable scene. Start prepares
 * the player data and analytics, registers the steps, then lets a tween counter race the
 * configuration check; both ends lead to StartLoading, which starts the IELoading coroutine once.
 * The coroutine runs the start steps, reads the player data, runs the end steps and leaves through
 * _JumpScene or a quit request. Shared on the way are fCur and fMax, which drive the bar, and
 * _startFailure, which carries unreadable tables past RunStep to the end of the run.
 */
#include "game/startup/LoadingScene.h"

#include "game/core/config/ConfigError.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/data/DataManager.h"
#include "game/core/util/MUtilFile.h"
#include "game/core/util/TweenExtend.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/meta/rewards/Global.h"
#include "game/meta/skins/SkinManager.h"
#include "game/player/DB.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/analytics/LogEventLogin.h"
#include "game/services/analytics/SDKAppsFlyerDelegate.h"
#include "game/services/native/AppsflyerSDK.h"
#include "game/services/native/FacebookSDK.h"
#include "game/services/native/FirebaseSDK.h"
#include "game/services/native/NativePlatform.h"
#include "game/services/native/WenloUtils.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/SceneMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

// The step lists exist from here on. AddProgressMaxS and AddProgressMaxE use them unchecked, so no
// step may be added before Awake.
void LoadingScene::Awake() {
    if (!_func_start) _func_start.emplace();
    if (!_func_end) _func_end.emplace();
}

void LoadingScene::Start() {
    DB::Init(Data());
    if (pk::Image* bar = imgProgress.Get()) bar->SetFillAmount(0);
    if (MText* label = textProgress.Get()) label->Set(std::string("0%"));
    LogEvent::I().Init();
    // Set before Initialize, so that consent reported during that call already finds its handler.
    WenloUtils::Delegate.OnATTTrackDelegate = [](const std::string& consent) {
        LogEvent::I().Track("").Add("AttActive", consent).UserSet();
    };
    WenloUtils::Initialize();
    RegisterSteps();
    // In this order: a check that finishes inside CheckVersion (no network,
    // no server) kills a counter that has not counted yet.
    StartCounter();
    // Armed before CheckVersion runs, because a check that finishes inside that call would
    // otherwise find no func_finish to call.
    ArmFinish();
    if (UpdateVersion* updater = pUpdateVersion.Get()) {
        updater->CheckVersion();
    } else {
        pk::Log::Error("LoadingScene: no configuration updater; the counter alone starts the game");
    }
}

void LoadingScene::OnDestroy() {
    _counter.Kill();
    // A check still running must not call into a screen that is gone.
    if (UpdateVersion* updater = pUpdateVersion.Get()) updater->func_finish = nullptr;
}

// Adds 7 units: one for each of the four steps and three without a step. With the 2 set by the
// template that makes 9, which the run spends as 3 for the counter's seconds, 4 for the steps and
// 2 around the player data load. A new step brings its own unit.
void LoadingScene::RegisterSteps() {
    fMax += 1;
    AddProgressMaxS(&LoadingScene::StepServicesAndTables);
    // Does nothing, but as a step it takes a frame, so the tables and the player data are read in
    // different frames.
    AddProgressMaxS([] {});
    fMax += 1;
    AddProgressMaxE(&LoadingScene::StepPurchasesAndAudio);
    AddProgressMaxE(&LoadingScene::StepLogin);
    fMax += 1;
}

void LoadingScene::StepServicesAndTables() {
    NativePlatform::NativePlatformMgr::Init();
    AppsflyerSDK::Initialize(std::make_shared<SDKAppsFlyerDelegate>());
    AdManager::I().Initialize();
    FirebaseSDK::Initialize();
    FacebookSDK::Initialize();
    LoadTables();
    // Reached only when LoadTables returns; a throw there ends this step and RunStep logs it.
    if (OnTablesLoaded) OnTablesLoaded();
}

// Tries the downloaded overlay first when there is one, then the built-in tables alone. Where
// _startFailure is set, it is set before the rethrow because RunStep swallows the exception;
// IELoading reads the string later to end the program.
void LoadingScene::LoadTables() {
    std::optional<std::filesystem::path> downloaded;
    if (!MUtil::File::OverlayFolder().empty()) downloaded = MUtil::File::OverlayFolder();
    try {
        // Downloaded files that do not load give way to the built-in ones in
        // here already; a ConfigError means the built-in set is unusable.
        ConfigManager::Initialized(downloaded);
        return;
    } catch (const ConfigError& e) {
        _startFailure = std::string("the game's tables cannot be read: ") + e.what();
        throw;
    } catch (const std::exception& e) {
        if (!downloaded) throw;
        pk::Log::Error(std::string("the downloaded tables cannot be read, using the built-in ones: ") + e.what());
    }
    try {
        ConfigManager::Initialized(std::nullopt);
    } catch (const std::exception& e) {
        _startFailure = std::string("the game's tables cannot be read: ") + e.what();
        throw;
    }
}

void LoadingScene::StepPurchasesAndAudio() {
    InternalPurchaseMgr::Init();
    // Reads the stored music and sound switches: after the data load.
    AudioMgr::I().Initialize();
}

void LoadingScene::StepLogin() {
    LogEventLogin::Init(&Global::RefreshCfgBy12Clock);
    LogEvent::I().AF_FirstLogin();
}

void LoadingScene::StartCounter() {
    const pk::Ref<LoadingScene> self(this);
    _counter = TweenExtend::CountTween(*this, 0.0f, CounterSeconds, CounterSeconds, [self](float v) {
                   LoadingScene* scene = self.Get();
                   if (!scene) return;
                   // fCur is overwritten with the seconds counted, not added to: at v = 1.5 the
                   // bar stands at 1.5 of 9 units and the label reads 16%.
                   scene->usedTime = v;
                   scene->fCur = v;
                   scene->_progress(0);
               }).OnComplete([self] {
        LoadingScene* scene = self.Get();
        if (!scene) return;
        // The counter won: a check that ends later has no callback left to call.
        if (UpdateVersion* updater = scene->pUpdateVersion.Get()) updater->func_finish = nullptr;
        scene->StartLoading();
    });
}

void LoadingScene::ArmFinish() {
    UpdateVersion* updater = pUpdateVersion.Get();
    if (!updater) return;
    updater->func_finish = [self = pk::Ref<LoadingScene>(this)] {
        // This closure is cleared inside the call: only the copy is used.
        const pk::Ref<LoadingScene> scene = self;
        if (LoadingScene* s = scene.Get()) s->OnCheckFinished();
    };
}

void LoadingScene::OnCheckFinished() {
    _counter.Kill(false);
    if (UpdateVersion* updater = pUpdateVersion.Get()) updater->func_finish = nullptr;
    StartLoading();
}

// Both sides of the race end here. The flag is raised before the coroutine starts, so a second
// call returns at once.
void LoadingScene::StartLoading() {
    if (_loadingStarted) return;
    _loadingStarted = true;
    StartCoroutine(IELoading());
}

// An empty action adds its unit without being queued. AddProgressMaxE queues even an empty one,
// which RunStep passes over while IELoading still counts its unit.
void LoadingScene::AddProgressMaxS(Action action) {
    fMax += 1;
    if (action) _func_start->push_back(std::move(action));
}

void LoadingScene::AddProgressMaxE(Action action) {
    fMax += 1;
    _func_end->push_back(std::move(action));
}

void LoadingScene::AddProgressMax(float value) { fMax += value; }

void LoadingScene::AddProgress() {
    fCur += 1;
    _progress(0);
}

// va is a part of a unit on top of fCur. The label takes the fill back from the bar so that both
// agree, and rounds down: 4 of 9 units read as 44%.
void LoadingScene::_progress(float va) {
    float fill = fMax > 0 ? (fCur + va) / fMax : 1.0f;
    pk::Image* bar = imgProgress.Get();
    if (bar) {
        bar->SetFillAmount(fill);
        fill = bar->FillAmount();
    } else {
        fill = std::clamp(fill, 0.0f, 1.0f);
    }
    if (MText* label = textProgress.Get()) label->Set(std::to_string(static_cast<int>(std::floor(fill * 100))) + "%");
}

void LoadingScene::RunStep(const Action& step, std::string_view what) {
    if (!step) return;
    try {
        step();
    } catch (const std::exception& e) {
        pk::Log::Error(std::string(TAG) + ": " + std::string(what) + " failed and is skipped: " + e.what());
    } catch (...) {
        pk::Log::Error(std::string(TAG) + ": " + std::string(what) + " failed and is skipped");
    }
}

// With the registered steps the work spreads over five frames: start step 1; start step 2 and the
// player data; one progress unit; end step 1; end step 2 and the jump. The six AddProgress calls
// take a counter that reached 3 to 9 of 9; a check that finishes with fCur at 1.5 leaves the bar
// at 7.5 of 9, or 83%.
pk::Routine LoadingScene::IELoading() {
    // Steps are copied: one that adds steps changes nothing in this run.
    const std::vector<Action> starts = *_func_start;
    const std::vector<Action> ends = *_func_end;
    // Even the first step waits for a frame, so none runs inside the tween or check callback that
    // started the run.
    co_await pk::NextFrame{};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        RunStep(starts[i], "start step " + std::to_string(i + 1));
        AddProgress();
        if (i + 1 < starts.size()) co_await pk::NextFrame{};
    }
    AddProgress();
    Data().LoadData(nullptr);
    co_await pk::NextFrame{};
    AddProgress();
    co_await pk::NextFrame{};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        RunStep(ends[i], "end step " + std::to_string(i + 1));
        AddProgress();
        if (i + 1 < ends.size()) co_await pk::NextFrame{};
    }
    if (!_startFailure.empty()) {
        // Nothing can be played without the tables: the program ends and says why.
        GetEngine().RequestQuit();
        co_return;
    }
    _JumpScene();
}

void LoadingScene::_JumpScene() {
    // Each set-up has a RunStep of its own, so one that throws keeps neither the next ones nor the
    // scene change from running.
    RunStep([] { SkinManager::I().InitData(); }, "the skins' set-up");
    RunStep([] { ChestRoomManager::I().InitData(); }, "the chest room's set-up");
    RunStep([] { HintManager::I().InitData(); }, "the hints' set-up");
    RunStep([] { ChallengeLevelManager::I().InitData(); }, "the challenge levels' set-up");
    // Sent once the new scene shows; this screen is gone by then.
    auto done = [] { LogEvent::I().Track("Start_Begin_Game").IsNew().Send(false); };
    // Without a user record the player counts as being on level 1 and goes straight into the game.
    const int level = DB::User ? DB::User->MaxLv() : 1;
    if (level == 1) {
        pk::Log::Info("start-up: entering the game scene on level 1");
        BlackCutDialog::EnterGame(done);
        return;
    }
    pk::Log::Info("start-up: entering the home screen, level " + std::to_string(level) + " to play");
    SceneMgr::LoadScene("MainScene", done);
}
