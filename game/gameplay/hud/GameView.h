#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class MButton;
class MText;

namespace GameScene_Time {
class StepView;
}
namespace GameScene_Star {
class StarView;
}

namespace GameScene_UI_Top {

// The top bar's level label: "Lv." and the number, or "Challenge" on a
// challenge level. Its pause and restart buttons come with the pause and
// failure dialogs.
class RootView : public pk::Component {
public:
    pk::Ref<MText> lvTex;

    void Init(int lv);
    int Lv() const { return _lv; }

private:
    int _lv = 0;
};

} // namespace GameScene_UI_Top

namespace GameScene_Main {

// The root of the game scene's UI; the game manager takes the level's
// widgets from it. Plays the game music when it wakes.
class GameView : public pk::Component {
public:
    pk::Ref<GameScene_UI_Top::RootView> rootView;
    pk::Ref<GameScene_Time::StepView> stepView;
    pk::Ref<MButton> hammerView;
    pk::Ref<MButton> backView;
    pk::Ref<GameScene_Star::StarView> starView;

protected:
    void Awake() override;
};

} // namespace GameScene_Main
