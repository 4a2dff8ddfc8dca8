#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/control/GameSeams.h"

namespace GameScene_Main {

// What comes after a failure: the failure dialog. The default restarts the
// level after a short pause (a restart resets the win streak, as the
// dialog's restart does).
class IFailureDialog : public GameSeam<IFailureDialog> {
public:
    static constexpr double RestartPauseSeconds = 1;

    virtual ~IFailureDialog() = default;
    virtual void CreateFail();
};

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
