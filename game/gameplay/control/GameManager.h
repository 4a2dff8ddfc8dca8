#pragma once

#include "game/core/patterns/SceneObjectPool.h"
#include "game/core/patterns/SceneSingleton.h"
#include "game/gameplay/model/GameStatus.h"
#include "game/gameplay/model/LevelHost.h"
#include "game/gameplay/model/Vector2Int.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Ornix::GamePlay {
class Level;
class LevelView;
class LevelScaleSize;
} // namespace Ornix::GamePlay

namespace GameScene_Time {
class StepControl;
}
namespace GameScene_Star {
class StarControl;
}

namespace GameScene_Main {

class GameView;
class PropControl;
class FailControl;
class VictoryControl;

// The game scene's manager: the game status, the five in-level controls, the
// hammer mode and the board of the running level. It builds, restarts,
// continues and tears down levels; board input reaches the board only
// through it. It lives on the game scene's board object, so I() is none
// outside the game scene.
class GameManager : public SceneSingleton<GameManager> {
public:
    using Level = Ornix::GamePlay::Level;
    using LevelView = Ornix::GamePlay::LevelView;
    using LevelScaleSizeT = Ornix::GamePlay::LevelScaleSize;
    using Vector2Int = Ornix::GamePlay::Vector2Int;

    static constexpr std::string_view GameViewPath = "Main Canvas/MainRootUI/GameScene";
    static constexpr std::string_view StatusChangeKey = "GameStatus_Change";
    static constexpr std::string_view PauseKey = "GamePause";
    // The tip shown at home when a level could not be built.
    static constexpr std::string_view LevelNotBuiltKey = "LevelNotBuilt";
    // The pass routine's two waits around the teardown.
    static constexpr double PassWaitSeconds = 0.5;

    GameManager();
    ~GameManager() override;

    // Set by the scene before the object wakes: the board's root and its scale.
    void SetRoot(pk::SceneObject& root) { _root = pk::Ref<pk::SceneObject>(root); }
    void SetLevelScaleSize(LevelScaleSizeT& scaleSize);

    pk::SceneObject* Root() const { return _root.Get(); }
    LevelScaleSizeT* LevelScaleSize() const;
    Level* GetLevel() const { return _level.get(); }
    LevelView* GetLevelView() const { return _levelView.get(); }
    GameView* GetGameView() const;

    GameStatus Status() const { return _status; }

    PropControl& GetPropControl() const { return *_propControl; }
    GameScene_Time::StepControl& GetStepControl() const { return *_stepControl; }
    FailControl& GetFailControl() const { return *_failControl; }
    VictoryControl& GetVictoryControl() const { return *_victoryControl; }
    GameScene_Star::StarControl& GetStarControl() const { return *_starControl; }
    SceneObjectPool& GetSceneObjectPool() const { return *_sceneObjectPool; }

    bool CanSpawnRewardBlock = false;
    bool HammerActivated = false;
    std::int32_t WaitingNumber() const { return _waitingNumber; }

    // The status rule; see the source for the table.
    bool ModifyGameStatus(GameStatus status, bool isForce = false);

    void Next();
    void Reset();
    void Revive(int addTime);
    void Continue();
    void Clear();
    void ChangeHammerMode(bool activation);
    void OnNodeTouch(Vector2Int index, Vector2Int upIndex, bool isDown);
    void OnNodeClick(Vector2Int index);

    void _ClearGameStatus() { _status = GameStatus::None; }
    void StartGame();
    // Builds the level of the highest level reached; the flag is not read.
    void _Init(bool isReset = false);

protected:
    void Constructor() override;
    void Destructor() override;
    void Start() override;

private:
    class Host;
    void OnGamePause(bool pause, std::string_view reason);
    void OnLevelPass();
    pk::Routine PassRoutine();
    // A level with no board to build: the player goes home and is told.
    static void LeaveUnbuiltLevel(const std::string& why);

    pk::Ref<pk::SceneObject> _root;
    pk::Ref<LevelScaleSizeT> _scaleSize;
    std::unique_ptr<Host> _host;
    std::unique_ptr<Level> _level;
    std::unique_ptr<LevelView> _levelView;
    pk::Ref<GameView> _gameView;
    GameStatus _status = GameStatus::None;
    std::unique_ptr<PropControl> _propControl;
    std::unique_ptr<GameScene_Time::StepControl> _stepControl;
    std::unique_ptr<FailControl> _failControl;
    std::unique_ptr<VictoryControl> _victoryControl;
    std::unique_ptr<GameScene_Star::StarControl> _starControl;
    std::unique_ptr<SceneObjectPool> _sceneObjectPool;
    std::int32_t _waitingNumber = 0;
    std::uint64_t _pauseToken = 0;
};

} // namespace GameScene_Main
