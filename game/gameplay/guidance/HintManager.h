#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/core/events/IEventSender.h"
#include "game/core/patterns/Singleton.h"
#include "game/gameplay/model/GameStatus.h"

#include <cstdint>
#include <functional>

// Decides when the hint stage of an early level starts and ends, and
// announces it with HintStageChangeEvent. Silent on the tutorial levels and
// for a player past level_const.WrongClickHintLevel.
class HintManager : public Singleton<HintManager>, public Tolvane::EventSystem::IEventSender {
public:
    using StatusSource = std::function<GameScene_Main::GameStatus()>;

    // The running game's status; the game manager installs it. Without one
    // the game counts as Playing.
    void SetStatusSource(StatusSource source) { _statusSource = std::move(source); }

    // Once at start-up: subscribes to the board's events unless the current
    // level is past the hint levels.
    void InitData();
    // Restarts the idle timer; every level build calls it.
    void ResetTimeLeft();
    // Ends the hint stage: count back to 0, timer cancelled, stage off.
    void ClearAll();
    // The highest reached level is 1 or one of the two tutorial levels.
    bool IsInTutorialsLevel() const;
    // ClearAll and release the subscriptions.
    void Destroy();

    bool IsHintStage() const { return _hintStage; }
    std::int32_t WorryStep() const { return _worryStep; }

private:
    GameScene_Main::GameStatus Status() const;
    static bool InHintLevels();
    void Raise(bool on);
    void CancelTimer();
    void OnMoved();
    void OnMoveBlocked();
    void OnSawKill();
    void OnDeadlockReport(bool isDead);

    std::int32_t _timeLeftIndex = 0;
    std::int32_t _worryStep = 0;
    bool _hintStage = false;
    bool _isDead = false;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    StatusSource _statusSource;
};
