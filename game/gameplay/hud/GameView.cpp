#include "game/gameplay/hud/GameView.h"

#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/controls/MText.h"

#include <string>

namespace GameScene_UI_Top {

void RootView::Init(int lv) {
    _lv = lv;
    MText* label = lvTex.Get();
    if (!label) return;
    if (ChallengeLevelManager::I().IsChallengeLevel())
        label->SetBy("Challenge");
    else
        label->SetText("Lv." + std::to_string(lv));
}

} // namespace GameScene_UI_Top

namespace GameScene_Main {

void GameView::Awake() { AudioMgr::I().PlayMusic("bgm1"); }

} // namespace GameScene_Main
