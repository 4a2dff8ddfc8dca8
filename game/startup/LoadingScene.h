#pragma once

#include "game/core/data/DataManager.h"
#include "game/services/update/UpdateVersion.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The loading screen: creates the player data, starts the analytics and the
// native receiver, queues every subsystem's set-up as start steps (before the
// stored player data is read) and end steps (after it), races a 3-second
// counter against the configuration check, runs the steps one frame apart
// under a progress bar, then opens the home scene, or the first level for a
// player who has not won one yet.
class LoadingScene final : public pk::Component {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view TemplatePath = "LoadingScene";
    static constexpr float CounterSeconds = 3.0f;
    static constexpr float totalWaitTime = 5.0f;
    static constexpr std::string_view TAG = "Loading";

    // Set by the scene. The updater lives on a root of its own, so its
    // downloads go on after this screen is gone.
    pk::Ref<UpdateVersion> pUpdateVersion;
    pk::Ref<pk::Image> imgProgress;
    pk::Ref<MText> textProgress;
    float fMax = 0;
    float fCur = 0;
    float usedTime = 0;

    // The manager of the player data: the process's own unless a test gives one.
    static inline Tolvane::DataCenter::DataManager* DataSource = nullptr;

    // What the program adds once the design tables are in: the first start
    // step runs it last. Empty by default.
    static inline Action OnTablesLoaded;

    void AddProgressMaxS(Action action);
    void AddProgressMaxE(Action action);
    void AddProgressMax(float value);
    void AddProgress();
    void _progress(float va);
    pk::Routine IELoading();
    void _JumpScene();

    // Whether the loading run has begun (it begins once).
    bool LoadingStarted() const { return _loadingStarted; }
    // Why the game cannot start (its built-in tables are unreadable); empty
    // while it can. The loading run then asks the program to end.
    static const std::string& StartFailure() { return _startFailure; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static Tolvane::DataCenter::DataManager& Data() {
        return DataSource ? *DataSource : Tolvane::DataCenter::DataManager::I();
    }
    void RegisterSteps();
    void StartCounter();
    void ArmFinish();
    void OnCheckFinished();
    void StartLoading();
    // A step that throws is logged and skipped: the screen never freezes.
    static void RunStep(const Action& step, std::string_view what);

    static void StepServicesAndTables();
    static void LoadTables();
    static void StepPurchasesAndAudio();
    static void StepLogin();

    std::optional<std::vector<Action>> _func_start;
    std::optional<std::vector<Action>> _func_end;
    pk::Tween _counter;
    bool _loadingStarted = false;
    static inline std::string _startFailure;
};
