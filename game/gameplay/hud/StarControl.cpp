/*
 * Turns removed pieces and leftover steps into stars that fly to the counter and raise the level's
 * total as they land. The requests meet in FlyAll, which counts the stars in flight and wraps the
 * follow-up work into one landing callback. The total lives in the player's record, and Set is the
 * one place here that writes it, updates the view and announces the new value.
 */
#include "game/gameplay/hud/StarControl.h"

#include "game/core/config/level_const.h"
#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/hud/StarView.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/view/LevelView.h"
#include "game/player/DB.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace GameScene_Star {

using namespace Ornix::GamePlay;

StarControl::StarControl() {
    _eventSubscriber.Subscribe<NodeRemovedEvent>([this](const NodeRemovedEvent& e) {
        GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
        // Removals that come without a level view or a node earn nothing.
        if (!manager || !manager->GetLevelView() || !e.Node()) return;
        AddComboStars(1, e.Node()->Index());
    });
}

StarControl::~StarControl() = default;

void StarControl::Init(pk::Camera* gameCamera, StarView* view) {
    _gameCamera = pk::Ref<pk::Camera>(gameCamera);
    _view = pk::Ref<StarView>(view);
    if (view) view->Init();
    AnimNumber = 0;
    Set(0);
}

void StarControl::Set(int value) {
    if (DB::User) DB::User->SumStarLevel(value);
    if (StarView* view = _view.Get()) view->SetStarNumber(value);
    EventMgr::Emit(UpdateStarCountKey, value);
}

// Reads the stored total and writes it back raised, so stars landing one after another add up.
// Without a player record it counts from 0.
void StarControl::_Add(int number) { Set((DB::User ? DB::User->SumStarLevel() : 0) + number); }

void StarControl::AddComboStars(int number, Vector2Int cell) {
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    LevelView* board = manager ? manager->GetLevelView() : nullptr;
    if (!board) return;
    AddComboStars(number, board->GetNodePositionLocal(cell));
}

// The cell's local position goes through the board root to the world, then
// through the game camera to the screen, which is the UI's world space.
void StarControl::AddComboStars(int number, pk::Vector3 localPosition) {
    pk::Vector3 world = localPosition;
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    if (pk::SceneObject* root = manager ? manager->Root() : nullptr) world = root->GetTransform().TransformPoint(localPosition);
    // Falls back to the main camera when the game camera is missing; with neither, the world
    // position is used as it is.
    pk::Camera* camera = _gameCamera.Get() ? _gameCamera.Get() : pk::Camera::Main();
    pk::Vector3 point = world;
    if (camera) {
        point = camera->WorldToScreenPoint(world);
        // WorldToScreenPoint leaves the depth in z, which would push the star off the UI plane.
        point.z = 0;
    }
    // One entry per star, each worth 1: a number of 3 becomes {1, 1, 1}. A negative number becomes
    // an empty list, for which FlyAll does nothing.
    AddByAnim(ComboDuration, std::vector<int>(static_cast<std::size_t>(std::max(0, number)), 1), point, nullptr, nullptr);
}

void StarControl::AddTimeStars(int residueStep, pk::Vector3 position, std::function<void(int)> callback,
                               std::function<void()> completed) {
    const int count = residueStep * level_const::StepsIntoStarsCoefficient;
    // No flight (no step left, or a coefficient of 0 or below): the victory
    // goes on at once rather than waiting for a star that never lands.
    if (residueStep <= 0 || count <= 0) {
        if (completed) completed();
        return;
    }
    // The count is shared because std::function may copy the lambda, and the copies must lower the
    // same number. Each landing takes off ResidueStepPerStar and stops at 0.
    auto left = std::make_shared<int>(residueStep);
    FlyAll(TimeStarDuration, std::vector<int>(static_cast<std::size_t>(count), 1), position,
           [left, callback = std::move(callback)](int) {
               *left = std::max(0, *left - ResidueStepPerStar);
               if (callback) callback(*left);
           },
           std::move(completed));
}

void StarControl::AddByAnim(float duration, std::vector<int> numbers, pk::Vector3 position, std::function<void()> callback,
                            std::function<void()> completed) {
    FlyAll(duration, std::move(numbers), position, [callback = std::move(callback)](int) {
        if (callback) callback();
    }, std::move(completed));
}

void StarControl::FlyAll(float duration, std::vector<int> numbers, pk::Vector3 position, std::function<void(int)> perStar,
                         std::function<void()> completed) {
    // An empty list returns without calling completed, which is why AddTimeStars handles its zero
    // case itself.
    if (numbers.empty()) return;
    // Raised before the stars set off, since landed lowers it by one per star and may run within
    // this very call.
    AnimNumber += static_cast<int>(numbers.size());
    auto landed = [this, alive = std::weak_ptr<int>(_lifetime), perStar = std::move(perStar),
                   completed = std::move(completed)](int number) {
        // Stars can outlast this object. Once _lifetime is gone the callback stops here, before it
        // touches a member through this.
        if (alive.expired()) return;
        // The total is raised first, so perStar and completed already see the new value.
        _Add(number);
        AnimNumber = std::max(0, AnimNumber - 1);
        if (perStar) perStar(number);
        if (AnimNumber <= 0 && completed) completed();
    };
    StarView* view = _view.Get();
    if (!view) {
        // Without a view the stars land at once, so the total and the callbacks don't depend on
        // the animation.
        for (int number : numbers) landed(number);
        return;
    }
    view->FlyStar(duration, std::move(numbers), position, std::move(landed));
}

// Ends the earning of stars from removed pieces. Stars already in flight still count when they
// land, as long as this object exists.
void StarControl::Destroy() { _eventSubscriber.Dispose(); }

} // namespace GameScene_Star
