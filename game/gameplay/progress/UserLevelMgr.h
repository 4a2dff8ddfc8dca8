#pragma once

#include "game/core/config/cfgUserLevel.h"
#include "game/core/events/IEventSender.h"
#include "game/core/patterns/Singleton.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Ornix::GamePlay {
class Level;
}

// The player level: score from removed pieces, the row in force, level-ups
// and the stage after a level-up dialog in which the special gold block pays
// without its own dialog.
class UserLevelMgr : public Singleton<UserLevelMgr>, public Tolvane::EventSystem::IEventSender {
public:
    using LevelSource = std::function<Ornix::GamePlay::Level*()>;

    // The board of the running level while its view exists; the game
    // manager installs it. Without one nothing is scored by the bar and no
    // check is held.
    void SetLevelSource(LevelSource source) { _levelSource = std::move(source); }

    // The row for the player level; beyond the defined levels, one repeating
    // row drawn once and kept (stored) until the next level-up. Nothing when
    // the table has no usable row (logged).
    std::optional<cfgUserLevel> GetUserLevelConfig();
    // Adds score; on reaching the row's need, levels up, opens the level-up
    // dialog and holds the board's check until ContinueHeldCheck.
    void AddUserLevelScore(std::int32_t score, std::optional<cfgUserLevel> currentConfig = std::nullopt);
    // Releases a held check and runs the board's whole status check (pass,
    // deadlock report, failure). Nothing when no check is held by a level-up.
    void ContinueHeldCheck();
    // Opens the level-up stage for userLevel_const.LevelUpInterstitialCD s.
    void UpdateLevelStage();
    bool IsLevelUpStage() const { return _isLevelUpStage; }
    bool IsHoldingCheck() const { return _holdingCheck; }
    bool HasLevel() const { return CurrentLevel() != nullptr; }

private:
    Ornix::GamePlay::Level* CurrentLevel() const;

    bool _isLevelUpStage = false;
    std::int32_t _timeLeft = 0;
    bool _holdingCheck = false;
    LevelSource _levelSource;
};
