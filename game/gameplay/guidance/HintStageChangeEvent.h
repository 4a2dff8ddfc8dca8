#pragma once

#include "game/core/events/EventBase.h"

// The hint stage began (true) or ended (false); the tutorials and the arrow
// views follow it.
class HintStageChangeEvent : public Tolvane::EventSystem::EventBase<bool> {
public:
    bool IsHintStage() const { return Field1(); }
};
