/*
 * Chooses which challenge is pending and looks up its board and rewards. InitData must run first,
 * as it fills the map of fixed challenges that the later lookups use. The choice is written to the
 * ChallengeLevel record, and the other methods read it back from there, so it is shared state
 * rather than a member.
 */
#include "game/gameplay/control/ChallengeLevelManager.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/challenge_const.h"
#include "game/core/util/ListExtend.h"
#include "game/player/DB.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <string>

void ChallengeLevelManager::InitData() {
    _fixChallengeInfo.clear();
    for (const auto& row : ConfigManager::cfgChallengeLevel) {
        // emplace leaves an existing key alone, so a repeated LevelId is reported and the earlier
        // row stays.
        if (!_fixChallengeInfo.emplace(row.LevelId, row).second)
            pk::Log::Error("Json/cfgChallengeLevel: row " + std::to_string(row.Id) + " repeats LevelId " +
                           std::to_string(row.LevelId) + "; the first row of that level is kept");
    }
    // Needs the full map, since the search for the next challenge walks it.
    UpdateChallengeLevelInfo(true, false);
}

bool ChallengeLevelManager::IsChallengeLevel() const {
    // The stored challenge may lie at a higher level; it becomes current once the player's highest
    // level reaches it.
    return DB::ChallengeLevel->ChallengeLevelID() == DB::User->MaxLv();
}

void ChallengeLevelManager::UpdateChallengeLevelInfo(bool isInit, bool getNext) {
    auto& record = *DB::ChallengeLevel;
    if (isInit && record.ChallengeLevelID() != -1) return;

    const std::int32_t target = DB::User->MaxLv() + (getNext ? 1 : 0);
    // With fixed levels 5 and 12 and a highest level of 5, the search finds 5; with getNext it
    // starts at 6 and finds 12, which skips the challenge just finished.
    if (const auto next = _fixChallengeInfo.lower_bound(target); next != _fixChallengeInfo.end()) {
        record.ChallengeLevelID(next->second.LevelId);
        record.ChallengeLevelRewardID(next->second.Reward);
        return;
    }

    const auto& tails = challenge_const::CycleTailNumbers;
    // Reached when no fixed challenge lies at or above target. A target of 47 qualifies if it is
    // not below the start level and 7 is among the tails.
    const bool cycle = target >= challenge_const::CycleStartLevel &&
                       std::find(tails.begin(), tails.end(), target % 10) != tails.end();
    // The board is drawn later, in GetLevelDateID, but its pool is checked here so that no
    // challenge without a board is stored.
    if (cycle && !challenge_const::CyclePool.empty() && !challenge_const::CycleRewardPool.empty()) {
        record.ChallengeLevelID(target);
        record.ChallengeLevelRewardID(ListExtend::Random(challenge_const::CycleRewardPool));
        return;
    }
    // A cycle challenge needs a board and a reward; without either the normal
    // level is played.
    if (cycle)
        pk::Log::Error("level " + std::to_string(target) + ": " + std::string(challenge_const::File) + " has an empty " +
                       (challenge_const::CyclePool.empty() ? "CyclePool" : "CycleRewardPool") +
                       "; no challenge is set");
    record.ChallengeLevelID(-1);
}

std::optional<std::int32_t> ChallengeLevelManager::GetLevelDateID() const {
    const std::int32_t id = DB::ChallengeLevel->ChallengeLevelID();
    if (const auto fixed = _fixChallengeInfo.find(id); fixed != _fixChallengeInfo.end()) return fixed->second.LevelConfig;
    if (challenge_const::CyclePool.empty()) {
        pk::Log::Error("challenge level " + std::to_string(id) + ": " + std::string(challenge_const::File) +
                       " has an empty CyclePool; playing the normal row");
        return std::nullopt;
    }
    // An id without a fixed row counts as a cycle challenge. The draw is not stored, so a second
    // call may give another board.
    return ListExtend::Random(challenge_const::CyclePool);
}

StringExtend::IntTable ChallengeLevelManager::GetRewards() const {
    const std::int32_t id = DB::ChallengeLevel->ChallengeLevelRewardID();
    const auto& rows = ConfigManager::cfgChallengeLevelRewards;
    const auto row = std::find_if(rows.begin(), rows.end(), [id](const auto& r) { return r.Id == id; });
    if (row == rows.end()) {
        pk::Log::Error("Json/cfgChallengeLevelRewards has no row with Id " + std::to_string(id) +
                       "; the challenge pays nothing");
        return {};
    }
    try {
        // Uses the default form of two numbers per row: "0,100|10,2" gives {0, 100} and {10, 2}.
        return StringExtend::ToInt(row->Rewards);
    } catch (const ListTextError& e) {
        pk::Log::Error("Json/cfgChallengeLevelRewards row " + std::to_string(id) + ": Rewards \"" + row->Rewards +
                       "\" is not a reward list (" + e.what() + "); the challenge pays nothing");
        return {};
    }
}
