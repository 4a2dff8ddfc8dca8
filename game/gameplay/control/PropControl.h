#pragma once

#include "game/player/PropID.h"
#include "platform/engine/Ref.h"

class MButton;

namespace GameScene_Main {

// The props of a level (hammer and back). Until their widgets and the
// buy-more dialog exist it only books the hammer a tap consumed.
class PropControl {
public:
    void Init(int level, MButton* hammerButton, MButton* backButton);
    // One prop used in the level, with the place "Game".
    void ConsumeProp(PropID id);
    void Destroy() {}

    int Level() const { return _level; }

private:
    int _level = 0;
    pk::Ref<MButton> _hammerButton;
    pk::Ref<MButton> _backButton;
};

} // namespace GameScene_Main
