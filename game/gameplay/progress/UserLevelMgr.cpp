/*
 * Keeps the player's level and score in DB::Bag and turns score into level-ups. AddUserLevelScore
 * compares the stored score with the row from GetUserLevelConfig; when the need is met it marks
 * the board's check as held and opens the dialog, whose answer comes back through
 * ContinueHeldCheck. The board comes from _levelSource and may be null: levels still rise then,
 * but no check is held. UpdateLevelStage runs a timed flag that does not depend on the score.
 */
#include "game/gameplay/progress/UserLevelMgr.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/userLevel_const.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/core/timers/TimeManager.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/progress/UserLevelUpDialog.h"
#include "game/gameplay/progress/UserLevelUpdateEvent.h"
#include "game/player/DB.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <string>
#include <vector>

using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

namespace {

// The first matching row wins, and the pointer leads into the config table itself.
const cfgUserLevel* FindRow(bool (*match)(const cfgUserLevel&, std::int32_t), std::int32_t value) {
    for (const cfgUserLevel& row : ConfigManager::cfgUserLevel)
        if (match(row, value)) return &row;
    return nullptr;
}

} // namespace

std::optional<cfgUserLevel> UserLevelMgr::GetUserLevelConfig() {
    if (!DB::Bag) return std::nullopt;
    UserData::Bag& bag = *DB::Bag;
    if (const cfgUserLevel* row = FindRow([](const cfgUserLevel& r, std::int32_t lv) { return r.userLevelId == lv; },
                                          bag.UserLevel()))
        return *row;
    if (bag.UserLevelConfigId() > 0) {
        if (const cfgUserLevel* row =
                FindRow([](const cfgUserLevel& r, std::int32_t id) { return r.id == id; }, bag.UserLevelConfigId()))
            return *row;
        // The tables changed under the stored choice: draw again.
        pk::Log::Warning("UserLevelMgr: no cfgUserLevel row " + std::to_string(bag.UserLevelConfigId()) +
                         ", drawing another repeating row");
    }
    // Rows with userLevelId -1 form the pool for levels without a row of their own. The drawn id
    // is stored, so later calls return the same row instead of drawing again.
    std::vector<const cfgUserLevel*> repeating;
    for (const cfgUserLevel& row : ConfigManager::cfgUserLevel)
        if (row.userLevelId == -1) repeating.push_back(&row);
    if (repeating.empty()) {
        pk::Log::Error("UserLevelMgr: cfgUserLevel has no row for player level " + std::to_string(bag.UserLevel()) +
                       " and no repeating row");
        return std::nullopt;
    }
    // With three repeating rows the call is Range(0, 3), so the index relies on an exclusive upper
    // bound.
    const cfgUserLevel& drawn = *repeating[static_cast<std::size_t>(pk::Random::Range(0, static_cast<int>(repeating.size())))];
    bag.UserLevelConfigId(drawn.id);
    return drawn;
}

void UserLevelMgr::AddUserLevelScore(std::int32_t score, std::optional<cfgUserLevel> currentConfig) {
    if (!DB::Bag) return;
    UserData::Bag& bag = *DB::Bag;
    bag.UserLevelScore(bag.UserLevelScore() + score);
    Ornix::GamePlay::Level* level = CurrentLevel();
    // While a check is already waiting, the score is kept but not compared; a later call does
    // that.
    if (level && level->IsWaitingCheckStatus) return;
    if (level) level->IsWaitingCheckStatus = true;
    if (!currentConfig) currentConfig = GetUserLevelConfig();
    if (!currentConfig || bag.UserLevelScore() < currentConfig->needScore) {
        // Inside the removal: the pass test now, the tap's own check follows.
        if (level) level->ContinueCheckStatus();
        return;
    }
    bag.UserLevel(bag.UserLevel() + 1);
    if (bag.UserLevelConfigId() > 0) bag.UserLevelConfigId(0);
    // Surplus carries over: 95 + 10 points against a need of 100 leave 5. One call raises the
    // level by one at most.
    bag.UserLevelScore(bag.UserLevelScore() - currentConfig->needScore);
    // Set before Create, which calls ContinueHeldCheck itself when the dialog cannot be made. The
    // level is raised earlier too, because the dialog's Init shows it.
    _holdingCheck = level != nullptr;
    UserLevelUpDialog::Create(*currentConfig);
    EventDispatcher::DispatchEvent(*this, Witness<Scenes::GameScene::UserLevelUpdateEvent>::_);
}

// The tap that levelled up skipped its deadlock report and failure test while
// the check was held, so the release runs all of them, not the pass test alone.
void UserLevelMgr::ContinueHeldCheck() {
    if (!_holdingCheck) return;
    _holdingCheck = false;
    Ornix::GamePlay::Level* level = CurrentLevel();
    if (!level || !level->IsWaitingCheckStatus) return;
    level->IsWaitingCheckStatus = false;
    level->CheckStatus(true, true);
}

void UserLevelMgr::UpdateLevelStage() {
    // A running stage starts over; its old timer would otherwise end the new stage early.
    if (_timeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_timeLeft);
    _isLevelUpStage = true;
    _timeLeft = Tolvane::Time::TimeManager::SetupInvoke(userLevel_const::LevelUpInterstitialCD, [this] {
        _timeLeft = 0;
        _isLevelUpStage = false;
    });
}

Ornix::GamePlay::Level* UserLevelMgr::CurrentLevel() const { return _levelSource ? _levelSource() : nullptr; }
