#pragma once

#include "game/gameplay/model/LevelHost.h"

namespace levelcheck {

// The game around the board, as far as the rules ask: the status with the
// game manager's rule (a won board cannot fail, a failed one cannot win) and
// the challenge flag that turns a deadlock into a failure.
class CheckerHost : public Ornix::GamePlay::LevelHost {
public:
    using GameStatus = GameScene_Main::GameStatus;

    explicit CheckerHost(bool challenge) : _challenge(challenge) {}

    GameStatus Status() const override { return _status; }
    bool IsChallengeLevel() const override { return _challenge; }

    void Win() { Grant(GameStatus::Victory); }
    void Fail() { Grant(GameStatus::Failure); }
    void Reset() { _status = GameStatus::Playing; }

private:
    void Grant(GameStatus status) {
        if (_status == GameStatus::Playing || _status == GameStatus::Waiting) _status = status;
    }

    bool _challenge;
    GameStatus _status = GameStatus::Playing;
};

} // namespace levelcheck
