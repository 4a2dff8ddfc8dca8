#include "game/gameplay/control/PropControl.h"

#include "game/player/DB.h"
#include "game/ui/controls/MButton.h"

namespace GameScene_Main {

void PropControl::Init(int level, MButton* hammerButton, MButton* backButton) {
    _level = level;
    _hammerButton = pk::Ref<MButton>(hammerButton);
    _backButton = pk::Ref<MButton>(backButton);
}

void PropControl::ConsumeProp(PropID id) {
    if (DB::Bag) DB::Bag->Modify(id, -1, "Game");
}

} // namespace GameScene_Main
