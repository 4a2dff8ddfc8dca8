/*
 * Brings a level to its end on the real game scene and lets a test see what the dialogs then ask
 * of energy, home and ads. The constructor installs the two fakes through raw pointers to its own
 * members, and the destructor takes them out before those members die. StartAds is optional; once
 * it has run, the ad and analytics traffic is read back from files in a folder of the test's own.
 * The helpers act on a running level, so Enter comes before them.
 */
#pragma once

#include "GameSceneFixture.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/IEventSender.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/dialogs/failure/FailureDialog.h"
#include "game/gameplay/dialogs/pause/PauseDialog.h"
#include "game/gameplay/hud/GameView.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/native/AdvertisingProxy.h"
#include "tests/platform/device/DeviceFixture.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/SimulatedJavaSide.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Energy as the dialogs see it: whether there is any, what was charged
// where, and an energy dialog that answers at once.
struct FakeEnergy : IEnergy {
    bool have = true;
    // Independent of have: a dialog closed with buys true still leaves JudgeHaveEnergy answering
    // false until the test sets have itself.
    bool buys = false;
    int dialogs = 0;
    std::vector<std::pair<int, std::string>> charges;

    bool JudgeHaveEnergy() override { return have; }
    // The place is copied into a string, so the record outlives the caller's text. Charges are
    // only noted and do not change have.
    void ModifyEnergy(int increment, bool, std::string_view place) override { charges.emplace_back(increment, place); }
    void OpenEnergyDialog(Closed closed, std::function<void()>) override {
        ++dialogs;
        if (closed) closed(buys);
    }
};

struct FakeHome : IHomeScene {
    int loads = 0;
    void LoadHome(std::function<void()> loaded) override {
        ++loads;
        if (loaded) loaded();
    }
};

// The game scene with energy and the home scene stood in for; ads answer
// at once ("fail": no mediation) unless StartAds brings up the simulated
// phone side, whose calls and analytics land in the test's own folder.
class EndOfLevelFixture : public GameSceneFixture, public Tolvane::EventSystem::IEventSender {
protected:
    EndOfLevelFixture() {
        IEnergy::Install(&energy);
        IHomeScene::Install(&home);
        MarkGuidanceSeen();
        DB::ChallengeLevel->IsChellangeGudie(true);
    }
    // This runs before the base destructor, so the base tears down its managers with no fake or
    // bridge still installed.
    ~EndOfLevelFixture() override {
        IEnergy::Install(nullptr);
        IHomeScene::Install(nullptr);
        AdManager::Dispose();
        LogEvent::Dispose();
        AdvertisingProxy::ResetState();
        pk::NativeBridge::SetCurrent(nullptr);
        // The bridge holds a raw pointer to java, so it goes first; the folder is removed once
        // both are gone. Without StartAds these steps find nothing to do.
        bridge.reset();
        java.reset();
        std::filesystem::remove_all(folder);
    }

    void StartAds() {
        settings.consent.reset();
        settings.conversion = "none";
        java = std::make_unique<pk::SimulatedJavaSide>(settings, folder / "analytics");
        bridge = std::make_unique<pk::NativeBridge>(java.get(), folder / "native" / "calls.jsonl");
        // Made current before the ad manager initialises, so calls made during initialisation
        // already have a bridge to go through.
        pk::NativeBridge::SetCurrent(bridge.get());
        bridge->Attach(engine);
        AdManager::I().Initialize();
    }
    // Names in the order they were logged. A timeEvent line starts a timer and reports nothing
    // yet, so it is left out.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& line : JsonLinesOf(folder / "analytics" / "thinkinganalytics.jsonl"))
            if (line["event"].is_string() && line["call"] != "timeEvent") names.push_back(line["event"].get<std::string>());
        return names;
    }
    std::vector<nlohmann::json> Calls() const { return JsonLinesOf(folder / "native" / "calls.jsonl"); }

    // Null both when no T is registered as open and when the entry holds an object of another
    // type.
    template <class T>
    T* Open() const {
        UIMgr::Entry entry;
        return UIMgr::TryGet<T>(entry) ? dynamic_cast<T*>(entry->UIBase.Get()) : nullptr;
    }
    GameScene_UI_Top::RootView& Bar() const { return *GM().GetGameView()->rootView; }

    // Spends the budget but one step, then the last step on a piece that
    // moves: the level is lost out of steps.
    void LoseOutOfSteps() {
        // With 12 steps left this adds -11, leaving 1.
        Board().AddStep(1 - Board().Steps());
        Ornix::GamePlay::NodeBase* piece = Movable();
        ASSERT_NE(piece, nullptr);
        TapCell(piece->Index());
        // The tap has already run one frame, and the loss must show by then; the half second after
        // it is for what follows the loss. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(GM().Status(), GameStatus::Failure);
        Run(0.5);
    }
    void SpendStep() {
        const int before = Board().Steps();
        ASSERT_NE(Movable(), nullptr);
        TapCell(Movable()->Index());
        Run(0.5);
        ASSERT_EQ(Board().Steps(), before - 1);
    }
    // A piece whose tap moves it (an arrow that is not locked).
    Ornix::GamePlay::NodeBase* Movable() const {
        // An arrow counts when no node lies ahead in its direction. With three arrows in a row
        // pointing right at x = 0, 1 and 2, just the one at 2 qualifies.
        for (Ornix::GamePlay::NodeBase* node : Board().Nodes())
            if (node->Type() == Ornix::GamePlay::NodeType::Arrow && !node->Blocked()) {
                Vector2Int ahead;
                if (!Board().GetNextNode(node->Index(), node->GoDirection(), ahead)) return node;
            }
        return nullptr;
    }
    // Announces the deadlock state without arranging the board to match; the fixture itself serves
    // as the event's sender.
    void Deadlock(bool isDead) {
        Tolvane::EventSystem::EventDispatcher::DispatchEvent(
            *this, Tolvane::EventSystem::Witness<Ornix::GamePlay::LevelDeadlockedEvent>::_, isDead);
    }
    // The path is relative to the node's own object. The tap lands on the child's centre, so
    // anything covering that point may take it instead.
    void TapChild(UIBase& node, const char* path) {
        pk::SceneObject* o = node.Owner().Find(path);
        ASSERT_NE(o, nullptr) << path;
        TapObject(*o);
    }
    // A null counts as not shown, and so does an object whose parent is inactive.
    static bool Shown(pk::Component* c) { return c && c->Owner().ActiveInHierarchy(); }
    static bool Shown(pk::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    FakeEnergy energy;
    FakeHome home;
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("plonkit-end-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    pk::SimSettings settings;
    // Declared before the bridge, so that it is destroyed after it.
    std::unique_ptr<pk::SimulatedJavaSide> java;
    std::unique_ptr<pk::NativeBridge> bridge;
};
