/*
 * Runs one level at a time for the game scene. _Init tears down the old board, chooses a level
 * row, reads its nodes, prepares the HUD controls, builds the model and then its view, and ends by
 * forcing the status to Playing. While a level runs, touches and clicks are filtered by status and
 * hammer mode before they reach the model, and the model calls back through Host and OnLevelPass.
 * A win starts PassRoutine, which clears the board between two waits and then shows the victory
 * dialog. Status changes go through ModifyGameStatus, apart from the silent resets to None.
 */
#include "game/gameplay/control/GameManager.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventMgr.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/FailControl.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/control/LevelManager.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/control/PropControl.h"
#include "game/gameplay/control/VictoryControl.h"
#include "game/gameplay/guidance/GuidanceBoxes.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/gameplay/hud/GameView.h"
#include "game/gameplay/hud/PropView.h"
#include "game/ui/controls/MText.h"
#include "game/gameplay/hud/StarControl.h"
#include "game/gameplay/hud/StarView.h"
#include "game/gameplay/hud/StepView.h"
#include "game/ui/controls/MButton.h"
#include "game/gameplay/hud/StepControl.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/ReadLevelData.h"
#include "game/gameplay/progress/UserLevelMgr.h"
#include "game/gameplay/view/ArrowSkinBase.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PlainNodeView.h"
#include "game/player/DB.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/SceneShells.h"
#include "game/ui/frame/TipDialog.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

#include <string>

namespace GameScene_Main {

using Ornix::GamePlay::ArrowNode;
using Ornix::GamePlay::NodeBase;

// What the board asks of the running game.
class GameManager::Host final : public Ornix::GamePlay::LevelHost, public Tolvane::EventSystem::IEventSender {
public:
    explicit Host(GameManager& manager) : _manager(manager) {}

    GameStatus Status() const override { return _manager.Status(); }
    bool IsChallengeLevel() const override { return ChallengeLevelManager::I().IsChallengeLevel(); }
    void OnNormalBlockCollect() override { ISpecialBlockReward::Current().OnNormalBlockCollect(); }
    void OnSpecialBlockCollect(ArrowNode& node) override { ISpecialBlockReward::Current().OnSpecialBlockCollect(node); }
    void AddComboStars(int number, Vector2Int cell) override { _manager.GetStarControl().AddComboStars(number, cell); }
    // The first special piece's guidance is the player's, kept across runs.
    bool IsSpecialGuidanceShown() const override { return DB::SpecialBlockData && DB::SpecialBlockData->IsShowGuidence(); }
    // Without a loaded SpecialBlockData record nothing is stored, and the getter above keeps
    // answering false.
    void SetSpecialGuidanceShown() override {
        if (DB::SpecialBlockData) DB::SpecialBlockData->IsShowGuidence(true);
    }
    // A piece with a skin lets the skin change its look; a plain view without one changes itself.
    // A piece with no view at all is left alone.
    void TurnSkinSpecial(ArrowNode& node) override {
        Ornix::GamePlay::NodeViewBase* view = ViewOf(node);
        if (view && view->ArrowSkin()) view->ArrowSkin()->BeSpecialNode();
        else if (auto* plain = dynamic_cast<Ornix::GamePlay::PlainNodeView*>(view)) plain->TurnSpecial();
    }
    void HideView(NodeBase& node) override {
        if (auto* view = ViewOf(node)) view->Hide();
    }

private:
    // Null while no board is drawn: before _Init has made the view, after Clear, and for a level
    // built without a root. Calls from the model during Setup therefore find no view.
    Ornix::GamePlay::NodeViewBase* ViewOf(const NodeBase& node) const {
        LevelView* board = _manager.GetLevelView();
        return board ? board->FindView(&node) : nullptr;
    }
    // The manager owns this host through a unique_ptr, so the reference holds for the host's whole
    // life.
    GameManager& _manager;
};

// Defined here, not in the header, because the unique_ptr members hold types the header only
// declares, and deleting them needs their full definitions.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::SetLevelScaleSize(LevelScaleSizeT& scaleSize) { _scaleSize = pk::Ref<LevelScaleSizeT>(scaleSize); }

GameManager::LevelScaleSizeT* GameManager::LevelScaleSize() const { return _scaleSize.Get(); }

GameView* GameManager::GetGameView() const { return _gameView.Get(); }

void GameManager::Constructor() {
    _status = GameStatus::None;
    // One host serves every level; each Level gets a raw pointer to it in _init's build, so it has
    // to exist first.
    _host = std::make_unique<Host>(*this);
    _propControl = std::make_unique<PropControl>();
    _stepControl = std::make_unique<GameScene_Time::StepControl>();
    _failControl = std::make_unique<FailControl>();
    _victoryControl = std::make_unique<VictoryControl>();
    _starControl = std::make_unique<GameScene_Star::StarControl>();
    _sceneObjectPool = std::make_unique<SceneObjectPool>(GetEngine());
    // The token is kept so that Destructor can remove exactly this listener, which captures this.
    _pauseToken = EventMgr::On(PauseKey, [this](bool pause, std::string_view reason) { OnGamePause(pause, reason); });

    // The services read the running level through these; a copy that is not
    // the scene's instance leaves them alone.
    if (I() != this) return;
    // The three sources look I() up at each call and do not capture this, so with no manager they
    // answer None, null, 0 or false.
    HintManager::I().SetStatusSource([] {
        const GameManager* manager = I();
        return manager ? manager->Status() : GameStatus::None;
    });
    UserLevelMgr::I().SetLevelSource([]() -> Level* {
        const GameManager* manager = I();
        return manager ? manager->GetLevel() : nullptr;
    });
    LogEvent::I().SetLevelSource({[] {
                                      const GameManager* manager = I();
                                      const Level* level = manager ? manager->GetLevel() : nullptr;
                                      return level ? level->Steps() : 0;
                                  },
                                  [] {
                                      const GameManager* manager = I();
                                      Level* level = manager ? manager->GetLevel() : nullptr;
                                      return level ? level->IsDeadlock() : false;
                                  }});
}

// The board goes first, while the pool and the controls still exist. The sources are taken back
// only by the scene's instance, matching the early return in Constructor, so a spare copy cannot
// cut the running manager off.
void GameManager::Destructor() {
    Clear();
    if (_propControl) _propControl->Destroy();
    if (_stepControl) _stepControl->Destroy();
    if (_starControl) _starControl->Destroy();
    if (_failControl) _failControl->Destroy();
    HintManager::I().ClearAll();
    EventMgr::Off(PauseKey, _pauseToken);
    if (I() == this) {
        HintManager::I().SetStatusSource(nullptr);
        UserLevelMgr::I().SetLevelSource(nullptr);
        LogEvent::I().SetLevelSource({});
    }
}

void GameManager::Start() {
    if (pk::SceneObject* ui = SceneMgr::GetCurScene()) {
        _gameView = pk::Ref<GameView>(ui->GetComponentInChildren<GameView>(true));
    }
    if (!_gameView) pk::Log::Error("GameManager: no GameView in the current scene; the counters stay hidden");
    // Next clears UseNum in the same way, but Reset does not, so the counts carry over a restart
    // of the level.
    if (DB::Bag) DB::Bag->UseNum.Clear(true);
    _Init();
}

// True only when the status was stored and the event sent. A forced change skips the table but
// still refuses None, and it leaves _waitingNumber as it is.
bool GameManager::ModifyGameStatus(GameStatus status, bool isForce) {
    if (status == GameStatus::None) return false;
    if (!isForce) {
        switch (_status) {
        case GameStatus::None:
        // Before the start and after the end, only a forced change gets through, so a late pause
        // or resume cannot bring an ended level back to life.
        case GameStatus::Victory:
        case GameStatus::Failure: return false;
        // Pauses nest. From Playing, the first pause sets Waiting with the count at 0 and a second
        // raises it to 1. The first resume lowers it to 0 and returns false; the second finds 0
        // and goes on to Playing. Victory and Failure pass whatever the count is.
        case GameStatus::Waiting:
            if (status == GameStatus::Waiting) {
                ++_waitingNumber;
                return false;
            }
            if (status == GameStatus::Playing && _waitingNumber > 0) {
                --_waitingNumber;
                return false;
            }
            break;
        case GameStatus::Playing: break;
        }
    }
    // Stored before the event, so a listener that asks Status() already reads the new value.
    _status = status;
    EventMgr::Emit(StatusChangeKey, status);
    return true;
}

// Unforced on purpose of the table above: a pause or resume counts as one nesting step, and is
// dropped when the status is None, Victory or Failure.
void GameManager::OnGamePause(bool pause, std::string_view /*reason*/) {
    ModifyGameStatus(pause ? GameStatus::Waiting : GameStatus::Playing, false);
}

void GameManager::Next() {
    if (DB::Bag) DB::Bag->UseNum.Clear(true);
    _Init();
}

void GameManager::Reset() { _Init(true); }

void GameManager::Revive(int addTime) {
    AdManager::I().ShowBanner();
    if (_level) _level->AddStep(addTime);
    // Forced, because Failure refuses every unforced change.
    ModifyGameStatus(GameStatus::Playing, true);
    // The control keeps the steps it shows; the revive changed them.
    if (_level) _stepControl->Steps = _level->Steps();
    _stepControl->AddSteoByAnim(addTime, nullptr);
}

void GameManager::Continue() { AdManager::I().ShowBanner(); }

void GameManager::StartGame() {
    ModifyGameStatus(GameStatus::Playing, true);
    BlackCutDialog::Hide();
}

void GameManager::ChangeHammerMode(bool activation) {
    // The flag changes before the event goes out, so listeners that read HammerActivated agree
    // with the value they are sent.
    HammerActivated = activation;
    Tolvane::EventSystem::EventDispatcher::DispatchEvent(*_host, Tolvane::EventSystem::Witness<Ornix::GamePlay::HammerActivateChangeEvent>::_,
                                                         activation);
}

// No tap reaches the board while no level plays or the level has ended.
static bool TapsAllowed(GameStatus status) {
    // Waiting counts as playable here; a pause alone does not stop taps at this point.
    return status == GameStatus::Playing || status == GameStatus::Waiting;
}

void GameManager::OnNodeTouch(Vector2Int index, Vector2Int upIndex, bool isDown) {
    if (!_level || HammerActivated) return;
    // A press that began in play may still end after the level did.
    if (isDown && !TapsAllowed(_status)) return;
    _level->OnNodeTouch(isDown, index, upIndex);
}

// In hammer mode one tap on the board ends the mode, hit or miss. The prop is spent only when
// TryHammerNode reports success, so a miss costs nothing.
void GameManager::OnNodeClick(Vector2Int index) {
    if (!_level || !TapsAllowed(_status)) return;
    if (!HammerActivated) {
        _level->OnNodeClick(index);
        return;
    }
    if (_level->TryHammerNode(index)) _propControl->ConsumeProp(PropID::Hammer);
    ChangeHammerMode(false);
}

void GameManager::_Init(bool /*isReset*/) {
    UserData::User& user = *DB::User;
    // The current level is pulled up to MaxLv, so Next and Reset both play the highest level.
    // DB::User must be loaded by now; unlike Bag it is not checked.
    user.CurLv(user.MaxLv());
    // Set directly, so no event is sent. From None every unforced change is refused, so a pause
    // raised during the build has no effect.
    _status = GameStatus::None;
    AdManager::I().ShowBanner();
    Clear();
    // The overlay of a mode left on by the last board goes too.
    if (HammerActivated) ChangeHammerMode(false);
    _waitingNumber = 0;

    // The level choice falls back (logged) on a missing row; nothing only
    // when the level table is empty, and then there is no board to build.
    const auto info = LevelManager::I().ChooseLevelData();
    // Both early exits leave _level null and the status None, so touches and clicks return at once
    // until the home scene loads.
    if (!info) {
        LeaveUnbuiltLevel("no level row for level " + std::to_string(user.CurLv()));
        return;
    }
    const cfgLevelData& row = info->data;
    CanSpawnRewardBlock = row.CanSpawnRewardBlock > 0;

    Ornix::GamePlay::LevelData levelData;
    int loaded = Ornix::GamePlay::ReadLevelData::NoLevel;
    // Besides the nodes, this fills levelData, whose size sets the scale below, and loaded, which
    // stays NoLevel when the file cannot be used.
    auto nodes = Ornix::GamePlay::ReadLevelData::ReadLevelDataFromJson(row.LevelShape, levelData, loaded);
    if (loaded == Ornix::GamePlay::ReadLevelData::NoLevel) {
        LeaveUnbuiltLevel("level " + std::to_string(user.CurLv()) + " has no usable level file");
        return;
    }

    GameView* view = _gameView.Get();
    if (view && view->rootView) view->rootView->Init(user.CurLv());
    // With no GameView the controls are still initialised, with null views, so the level can run
    // without counters.
    _propControl->Init(user.CurLv(), view ? view->hammerView.Get() : nullptr, view ? view->backView.Get() : nullptr);
    _stepControl->Init(view ? view->stepView.Get() : nullptr, row.LevelSteps);
    _starControl->Init(pk::Camera::Main(), view ? view->starView.Get() : nullptr);

    _level = std::make_unique<Level>(_host.get());
    // The same LevelSteps went to _stepControl above, so the shown count and the model's count
    // start equal.
    _level->Init(loaded, row.LevelSteps);
    _level->Setup(std::move(nodes));
    _level->UpdateWheelInfo();

    if (LevelScaleSizeT* scale = _scaleSize.Get())
        scale->CalculateScale(static_cast<float>(levelData.sizeX), static_cast<float>(levelData.sizeY));

    // Colours are put on the model's nodes before the view is made from that model.
    ISkinColoring::Current().SetColorIndex(_level->Nodes(), info->color);

    if (pk::SceneObject* root = _root.Get()) {
        _levelView = std::make_unique<LevelView>(*_level);
        _levelView->LoadView(*root, row.IsCustomColor > 0);
        if (LevelScaleSizeT* scale = _scaleSize.Get()) scale->Init(*root);
    } else {
        pk::Log::Error("GameManager: no board root; the board plays undrawn");
    }
    _level->OnLevelPass = [this] { OnLevelPass(); };

    // NewLv is compared before it is updated; the other way round the flag would always be true.
    // With NewLv 4 and CurLv 5 this sends false and then stores 5, so a restart of level 5 sends
    // true.
    LogEvent::I().Level_Start(user.NewLv() == user.CurLv(), loaded);
    LogEvent::I().AF_Level(user.CurLv());
    if (user.NewLv() != user.CurLv()) user.NewLv(user.CurLv());

    // Forced, since None refuses anything else. The guidance checks below come after it, because a
    // pause sent while the status is None would be lost.
    ModifyGameStatus(GameStatus::Playing, true);
    BlackCutDialog::Hide();
    IChestRoomKeys::Current().SpawnKeyInTile();
    HintManager::I().ResetTimeLeft();
    Ornix::GamePlay::GuidanceBoxes::CheckPopWheelInfoBox(*_level);
    Ornix::GamePlay::GuidanceBoxes::CheckPopObstacleBlockInfoBox(*_level);
    Ornix::GamePlay::GuidanceBoxes::CheckSawGuide(*_level);
    ISpecialBlockReward::Current().LevelInit();
}

void GameManager::LeaveUnbuiltLevel(const std::string& why) {
    pk::Log::Error("GameManager: " + why + "; no board is built, back to the home screen");
    // The cover that brought the player here would otherwise stay over an empty scene.
    BlackCutDialog::Hide();
    // The callback captures nothing, so it does not depend on this manager still existing once the
    // home scene is up.
    SceneMgr::LoadScene(SceneShells::MainScene, [] {
        if (TipDialog* tip = TipDialog::Create(true)) tip->Show(LevelNotBuiltKey);
    });
}

void GameManager::OnLevelPass() {
    if (HammerActivated) ChangeHammerMode(false);
    _victoryControl->ProcessVictory();
    HintManager::I().ClearAll();
    // The level calls this from its own OnLevelPass, so it must not be destroyed here. The routine
    // waits first, and Clear runs after the callback has returned.
    StartCoroutine(PassRoutine());
}

// With PassWaitSeconds at 0.5, the board vanishes half a second after the win and the dialog
// follows half a second later.
pk::Routine GameManager::PassRoutine() {
    co_await pk::Seconds{PassWaitSeconds};
    Clear();
    co_await pk::Seconds{PassWaitSeconds};
    _victoryControl->ShowVictoryDialog();
}

void GameManager::Clear() {
    // The board model goes even without a view (a build that found no root),
    // so no stale piece keeps listening to the next level's events.
    if (_sceneObjectPool) _sceneObjectPool->Clear();
    // The view goes before the model in both steps, since it was built on a reference to that
    // level.
    if (_levelView) _levelView->UnloadView();
    if (_level) _level->CleanUp();
    // Read before the resets. On the first start, or when Next follows PassRoutine's own Clear,
    // there is no level, and the hints are not cleared again.
    const bool hadLevel = _level || _levelView;
    _levelView.reset();
    _level.reset();
    if (!hadLevel) return;
    HintManager::I().ClearAll();
}

} // namespace GameScene_Main
