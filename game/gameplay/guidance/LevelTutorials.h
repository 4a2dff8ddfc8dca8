#pragma once

#include "game/core/events/EventMgr.h"
#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/model/GameStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <string_view>

namespace pk {
class SceneObject;
}

namespace Ornix::GamePlay {
class ArrowNode;
class NodeViewBase;
} // namespace Ornix::GamePlay

// The tip animation an arrow plays in the hint stage. The skinned arrow view
// plays its own; until then the default pulses the plain piece and stops when
// the stage ends.
class IArrowTipAnimation : public GameSeam<IArrowTipAnimation> {
public:
    virtual ~IArrowTipAnimation();
    virtual void PlayChangeTipAnimationStage(Ornix::GamePlay::NodeViewBase& view, bool isOn);

private:
    void Stop();

    pk::Ref<pk::SceneObject> _pulsed;
    pk::Tween _pulse;
    Tolvane::EventSystem::EventSubscriber _stage;
    bool _subscribed = false;
};

// The game scene's tutorials: the hint stage's tip animation, and a pointing
// hand on the first level's arrows and on the first special piece ever shown.
class LevelTutorials : public pk::Component {
public:
    static constexpr double HideDelay = 2;  // real seconds after a special guide ends
    static constexpr int HandSortingOrder = 20;
    static constexpr float BobDistance = 0.18f;
    static constexpr float BobSeconds = 0.45f;

    // The hand (hidden) and the component under parent, the game scene's 3D part.
    static LevelTutorials& Build(pk::SceneObject& parent);

    bool IsHandShown() const;
    // The piece the hand points at; none while hidden.
    const Ornix::GamePlay::NodeBase* HandTarget() const { return IsHandShown() ? _target : nullptr; }
    bool IsInSpecialGuide() const { return _isInSpecialGuide; }

    // Set by the builder: the hand, and the part of it that bobs.
    pk::Ref<pk::SceneObject> _hand;
    pk::Ref<pk::SceneObject> _animator;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStatusChange(GameScene_Main::GameStatus status);
    void OnHintStage(bool isOn);
    void OnSpecialSpawn(Ornix::GamePlay::ArrowNode* node);
    void OnNodeRemoved();
    void OnNodeMoved();
    void OnSpecialClicked();

    void ShowHandAt(const Ornix::GamePlay::NodeBase& node);
    void ShowHandOnFirstArrow();
    void HideHand();
    void HideHandLater();
    void CancelHideTimer();
    void EndSpecialGuide(bool later);
    static bool OnFirstLevel();

    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    EventMgr::Token _statusToken = 0;
    bool _isInSpecialGuide = false;
    bool _isSpawnTime = false;
    std::int32_t _timeLeft = 0;
    std::int32_t _count = 0;
    const Ornix::GamePlay::NodeBase* _target = nullptr;
    pk::Tween _bob;
};
