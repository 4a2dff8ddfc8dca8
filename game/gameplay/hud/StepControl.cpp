/*
 * Turns move events of the board into spent steps and keeps the step label in line with them. The
 * subscriptions are made in the constructor and last until Destroy, so Init can run for level
 * after level without a move being counted twice. The board holds the real count: Spend lowers it
 * there first, then copies the result to the view and to Steps.
 */
#include "game/gameplay/hud/StepControl.h"
#include "game/ui/controls/MText.h"

#include "game/core/util/TweenExtend.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/hud/StepView.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/NodeBase.h"
#include "platform/tween/TweenManager.h"

#include <utility>

namespace GameScene_Time {

using namespace Ornix::GamePlay;

// SpecialNodeClickedEvent is counted whether the arrow was tapped or hammered, as IsClick is not
// looked at.
StepControl::StepControl() {
    _eventSubscriber.Subscribe<SpecialNodeClickedEvent>([this](const SpecialNodeClickedEvent&) { Spend(); });
    _eventSubscriber.Subscribe<NodeMovedEvent>([this](const NodeMovedEvent&) { Spend(); });
    _eventSubscriber.Subscribe<NodesMovedEvent>([this](const NodesMovedEvent&) { Spend(); });
    _eventSubscriber.Subscribe<NodeWillMoveOutEvent>([this](const NodeWillMoveOutEvent&) { Spend(); });
    _eventSubscriber.Subscribe<StrangeNodeWillMoveOutEvent>([this](const StrangeNodeWillMoveOutEvent&) { Spend(); });
    // An arrow that slid into the saw has paid with its move already.
    _eventSubscriber.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent& e) {
        // Equal cells mean the arrow did not slide first. One that started at (2, 3) and met the
        // saw at (5, 3) differs and is not charged again here.
        if (e.Node() && e.Node()->Index() == e.OriginIndex()) Spend();
    });
}

StepControl::~StepControl() = default;

void StepControl::Spend() {
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    Level* level = manager ? manager->GetLevel() : nullptr;
    if (!level) return;
    level->ReduceStep();
    if (StepView* view = _view.Get()) view->RefreshUI(level->Steps());
    Steps = level->Steps();
}

void StepControl::KillViewTweens() {
    if (StepView* view = _view.Get(); view && pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(*view);
}

// Running tweens are killed before the refresh, or a count still under way from earlier would
// write over the new number.
void StepControl::Init(StepView* view, int stepCount) {
    _view = pk::Ref<StepView>(view);
    Steps = stepCount;
    _isPlayingInterstitial = false;
    _pauseNumber = 0;
    KillViewTweens();
    if (view) view->RefreshUI(Steps);
}

// With 12 steps on the board and time 5 the label runs from 7 to 12; the board itself is not
// changed here. Without a level or a view, completed is called at once, so a caller waiting for it
// still goes on.
void StepControl::AddSteoByAnim(int time, std::function<void()> completed) {
    KillViewTweens();
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    Level* level = manager ? manager->GetLevel() : nullptr;
    StepView* view = _view.Get();
    if (!level || !view) {
        if (completed) completed();
        return;
    }
    const pk::Ref<StepView> target = _view;
    TweenExtend::CountTween(*view, level->Steps() - time, level->Steps(), 0.2f, [target](int value) {
        if (StepView* v = target.Get()) v->RefreshUI(value);
    }).OnComplete([completed = std::move(completed)] {
        if (completed) completed();
    });
}

// Changes the label only; Steps and the board keep their values.
void StepControl::SetResidueSteps(int value) {
    if (StepView* view = _view.Get()) view->RefreshUI(value);
}

pk::Vector3 StepControl::GetUIPosition() const {
    const StepView* view = _view.Get();
    return view ? view->GetTransform().Position() : pk::Vector3{};
}

void StepControl::Destroy() {
    KillViewTweens();
    _eventSubscriber.Dispose();
}

} // namespace GameScene_Time

namespace GameScene_Time {
StepView* StepControl::View() const { return _view.Get(); }
} // namespace GameScene_Time
