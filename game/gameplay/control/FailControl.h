#pragma once

#include "game/core/events/EventSubscriber.h"

namespace GameScene_Main {

// Hears the board's failure and, when the status rule grants Failure, sends
// the failure analytics and opens the failure dialog.
class FailControl {
public:
    FailControl();
    void Destroy() { _eventSubscriber.Dispose(); }

private:
    void LevelFail();

    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};

} // namespace GameScene_Main
