/*
 * Turns the hint stage on after a spell without moves or after repeated blocked taps, and off
 * again when a piece moves. Both triggers set the same flag and announce it by event, so listeners
 * need not know the cause. InitData connects the board events, and ResetTimeLeft arms the idle
 * timer for each level.
 */
#include "game/gameplay/guidance/HintManager.h"

#include "game/core/config/base_const.h"
#include "game/core/config/level_const.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/core/timers/TimeManager.h"
#include "game/gameplay/guidance/HintStageChangeEvent.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/player/DB.h"

using GameScene_Main::GameStatus;
using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;
using Tolvane::Time::TimeManager;
namespace gp = Ornix::GamePlay;

namespace {

std::int32_t CurLv() { return DB::User ? DB::User->CurLv() : 0; }

} // namespace

void HintManager::InitData() {
    // A player past the hint levels never comes back to them in this run.
    if (CurLv() > level_const::WrongClickHintLevel) return;
    // Drops earlier subscriptions first, so a second call does not make the handlers run twice per
    // event.
    _eventSubscriber.Dispose();
    _eventSubscriber.Subscribe<gp::NodeMoveBlockedEvent>([this](const auto&) { OnMoveBlocked(); });
    _eventSubscriber.Subscribe<gp::NodeMovedEvent>([this](const auto&) { OnMoved(); });
    _eventSubscriber.Subscribe<gp::NodeWillMoveOutEvent>([this](const auto&) { OnMoved(); });
    _eventSubscriber.Subscribe<gp::NodeRestoredEvent>([this](const auto&) { OnMoved(); });
    _eventSubscriber.Subscribe<gp::LevelDeadlockedEvent>([this](const gp::LevelDeadlockedEvent& e) {
        OnDeadlockReport(e.IsDead());
    });
    _eventSubscriber.Subscribe<gp::NodeWillDestroyEvent>([this](const auto&) { OnSawKill(); });
}

// Goes by the highest level reached, whereas InHintLevels goes by the current one, so the two can
// disagree when an old level is replayed.
bool HintManager::IsInTutorialsLevel() const {
    if (!DB::User) return false;
    const std::int32_t maxLv = DB::User->MaxLv();
    return maxLv == 1 || maxLv == base_const::LevelIdForGear || maxLv == base_const::LevelIdForJelly;
}

bool HintManager::InHintLevels() { return CurLv() <= level_const::WrongClickHintLevel; }

void HintManager::ResetTimeLeft() {
    if (IsInTutorialsLevel()) return;
    // Cancelling before the checks means at most one timer is pending, and none when a check
    // fails.
    CancelTimer();
    if (Status() != GameStatus::Playing || !InHintLevels() || _isDead) return;
    _timeLeftIndex = TimeManager::SetupInvoke(level_const::NoActionHintTime, [this] {
        // The timer has fired, so its index is cleared; CancelTimer takes 0 to mean that nothing
        // is pending.
        _timeLeftIndex = 0;
        _hintStage = true;
        Raise(true);
    });
}

void HintManager::ClearAll() {
    if (IsInTutorialsLevel()) return;
    _worryStep = 0;
    CancelTimer();
    _hintStage = false;
    // Sent even when the stage was already off, so listeners must cope with repeated false events.
    Raise(false);
}

void HintManager::Destroy() {
    ClearAll();
    _eventSubscriber.Dispose();
}

GameStatus HintManager::Status() const { return _statusSource ? _statusSource() : GameStatus::Playing; }

void HintManager::Raise(bool on) { EventDispatcher::DispatchEvent(*this, Witness<HintStageChangeEvent>::_, on); }

void HintManager::CancelTimer() {
    if (_timeLeftIndex == 0) return;
    TimeManager::CancelInvoke(_timeLeftIndex);
    _timeLeftIndex = 0;
}

void HintManager::OnMoved() {
    if (IsInTutorialsLevel()) return;
    ClearAll();
    ResetTimeLeft();
}

// The hint starts on the blocked tap after WrongClickHintTime of them, and
// the next blocked tap ends it again.
void HintManager::OnMoveBlocked() {
    if (IsInTutorialsLevel() || !InHintLevels() || _isDead) return;
    if (_hintStage) {
        ClearAll();
        ResetTimeLeft();
        return;
    }
    // With a limit of 3, taps one to three raise the count to 3, the fourth starts the hint and
    // the fifth clears everything.
    if (_worryStep >= level_const::WrongClickHintTime) {
        CancelTimer();
        _hintStage = true;
        Raise(true);
    }
    ++_worryStep;
}

// Ends the stage only; unlike ClearAll it leaves the tap count and a pending idle timer as they
// are.
void HintManager::OnSawKill() {
    if (IsInTutorialsLevel() || !InHintLevels()) return;
    _hintStage = false;
    Raise(false);
}

// Kept across levels: a restarted board starts its idle timer only when the
// last report was not a deadlock.
void HintManager::OnDeadlockReport(bool isDead) {
    if (IsInTutorialsLevel()) return;
    _isDead = isDead;
    // A report of false starts no timer by itself; that waits for the next ResetTimeLeft.
    if (isDead) CancelTimer();
}
