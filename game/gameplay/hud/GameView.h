#pragma once

#include "game/core/events/EventMgr.h"
#include "game/core/events/EventSubscriber.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class MButton;
class MText;
struct cfgStores;

namespace GameScene_Time {
class StepView;
}
namespace GameScene_Star {
class StarView;
}
namespace GameScene_Prop {
class PropViewExtend;
}

namespace GameScene_UI_Top {

// The top bar: the level label ("Lv." and the number, or "Challenge"), the
// pause button from level 3 on, and a restart offered while no piece can act.
class RootView : public pk::Component {
public:
    static constexpr std::string_view RestartPlace = "PauseRestart";

    pk::Ref<pk::SceneObject> gameRect;
    pk::Ref<MText> lvTex;
    pk::Ref<MButton> pauseButton;
    pk::Ref<pk::SceneObject> _deadInfo;
    pk::Ref<MButton> _restartButton;

    void Init(int lv);
    int Lv() const { return _lv; }

    void _RefreshUI();
    void ShowRestartButton(bool isDead);
    void _ClickPause(MButton& button);
    void _ClickRestart(MButton& button);
    void _Restart();
    // Offers the remove-ads product; no control is bound to it.
    void _ClickNoAds(MButton& button);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _lv = 0;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    EventMgr::Token _iapToken = 0;
    EventMgr::Token _buyToken = 0;
    EventMgr::Token _statusToken = 0;
};

} // namespace GameScene_UI_Top

namespace GameScene_Main {

// The root of the game scene's UI; the game manager takes the level's
// widgets from it. Plays the game music when it wakes and opens the how-to
// box on the very first level.
class GameView : public pk::Component {
public:
    pk::Ref<GameScene_UI_Top::RootView> rootView;
    pk::Ref<GameScene_Time::StepView> stepView;
    pk::Ref<GameScene_Prop::PropViewExtend> hammerView;
    pk::Ref<GameScene_Prop::PropViewExtend> backView;
    pk::Ref<GameScene_Star::StarView> starView;

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace GameScene_Main
