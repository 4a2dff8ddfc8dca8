/*
 * Chooses the level data row that a level is built from. The number is looked up in the fixed
 * table first, then in the loop stages, whose pools give the candidate rows, and the first row of
 * the table is the last resort. A challenge level then swaps in a row from its own pool. The
 * stages are a sorted copy made by InitData, which has to run again if the tables change.
 */
#include "game/gameplay/control/LevelManager.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/util/FixedRandom.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/player/DB.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

std::string Lv(std::int32_t lv) { return "level " + std::to_string(lv) + ": "; }

std::string PoolList(const std::vector<std::int32_t>& pools) {
    std::string text;
    for (const auto pool : pools) text += (text.empty() ? "" : ", ") + std::to_string(pool);
    return text;
}

// Seeded with the level number, so the pick repeats on every device.
std::optional<cfgLevelData> Pick(const std::vector<cfgLevelData>& rows, std::int32_t seed) {
    // Without rows there is no index to draw, so the callers get nothing and use their own
    // fallback.
    if (rows.empty()) return std::nullopt;
    FixedRandom random(seed);
    return rows[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(rows.size())))];
}

} // namespace

LevelManager::LevelManager() { InitData(); }

void LevelManager::InitData() {
    // Sorting a copy leaves the config table in file order.
    _loopStages = ConfigManager::cfgLevelLoopStage;
    // The stage walk takes the largest StartLevel not above the level; a file
    // listed out of order would otherwise hand a level the wrong stage.
    std::stable_sort(_loopStages.begin(), _loopStages.end(), [](const auto& a, const auto& b) {
        // LoopOrder decides the place within a group of equal StartLevel, and that place is what
        // GetRandomLevelConfig indexes.
        return a.StartLevel != b.StartLevel ? a.StartLevel < b.StartLevel : a.LoopOrder < b.LoopOrder;
    });
}

std::optional<LevelManager::LevelInfo> LevelManager::GetLevelInfo() {
    const std::int32_t lv = DB::User->MaxLv();
    // Choosing a row also moves the current level, so this is not a plain query. ChooseLevelData
    // relies on it having run before it asks about the challenge.
    DB::User->CurLv(lv);

    LevelInfo info;
    if (const auto fixed = ConfigManager::cfgLevelFixed.find(lv); fixed != ConfigManager::cfgLevelFixed.end()) {
        // Set before the row lookup, so the colour survives when the fixed row is missing and a
        // pooled row is played instead.
        info.color = fixed->second.SkinColor;
        if (auto row = GetLevelDataConfig(fixed->second.LevelId)) {
            info.data = *row;
            return info;
        }
        pk::Log::Error(Lv(lv) + "Json/cfgLevelFixed names level data " + std::to_string(fixed->second.LevelId) +
                       ", which Json/cfgLevelData lacks; using the pooled choice");
    }

    // Reached by numbers outside the fixed table and by fixed entries whose row is missing.
    // PooledRow logs its own failures, so nothing is logged here.
    if (auto row = PooledRow(lv)) {
        info.data = *row;
        return info;
    }
    if (ConfigManager::cfgLevelData.empty()) {
        pk::Log::Error(Lv(lv) + "Json/cfgLevelData is empty; no level can be built");
        return std::nullopt;
    }
    info.data = ConfigManager::cfgLevelData.front();
    return info;
}

std::optional<LevelManager::LevelInfo> LevelManager::ChooseLevelData() {
    auto info = GetLevelInfo();
    if (!info) return info;

    auto& challenge = ChallengeLevelManager::I();
    // Asked only after GetLevelInfo, which has just set the current level.
    if (!challenge.IsChallengeLevel()) return info;

    const auto pool = challenge.GetLevelDateID();
    if (!pool) return info;  // logged by the challenge manager
    if (auto row = GetLevelDataConfigOnChallenge(*pool)) {
        // Only the data is replaced; info keeps the colour text found for the normal level.
        info->data = *row;
        return info;
    }
    pk::Log::Error("challenge " + Lv(DB::User->MaxLv()) + "pool " + std::to_string(*pool) +
                   " holds no row of Json/cfgLevelData; playing the normal row");
    return info;
}

// Joins the two steps of the loop choice, stage then row, and logs which of them failed. An empty
// result sends GetLevelInfo to the first row.
std::optional<cfgLevelData> LevelManager::PooledRow(std::int32_t lv) const {
    const auto stage = GetRandomLevelConfig(lv);
    if (!stage) {
        pk::Log::Error(Lv(lv) + "no stage of Json/cfgLevelLoopStage starts at or below it; using the first row of "
                                "Json/cfgLevelData");
        return std::nullopt;
    }
    auto row = GetLevelDataConfig(lv, *stage);
    if (!row)
        pk::Log::Error(Lv(lv) + "the pools " + PoolList(stage->PoolIds) + " of loop stage " +
                       std::to_string(stage->Id) + " hold no row of Json/cfgLevelData; using the first row of "
                                                   "Json/cfgLevelData");
    return row;
}

std::optional<cfgLevelData> LevelManager::GetLevelDataConfig(std::int32_t id) const {
    const auto& rows = ConfigManager::cfgLevelData;
    const auto it = std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row.Id == id; });
    if (it == rows.end()) return std::nullopt;
    return *it;
}

std::optional<cfgLevelLoopStage> LevelManager::GetRandomLevelConfig(std::int32_t lv) const {
    // _loopStages is ordered by StartLevel: the stages of the largest
    // StartLevel not above lv sit just before the first stage past lv.
    const auto past = std::upper_bound(_loopStages.begin(), _loopStages.end(), lv,
                                       [](std::int32_t level, const auto& stage) { return level < stage.StartLevel; });
    // No stage starts at or below lv, so there is no element before past to read.
    if (past == _loopStages.begin()) return std::nullopt;
    const std::int32_t start = std::prev(past)->StartLevel;
    const auto first = std::find_if(_loopStages.begin(), past, [start](const auto& s) { return s.StartLevel == start; });
    const auto count = static_cast<std::int32_t>(past - first);
    // If three stages start at 10 and the next at 20, level 14 gives start 10, count 3 and (14 -
    // 10) % 3 = 1, the second of the three. The count is at least 1, because the stage just before
    // past belongs to the group, and lv - start is never negative.
    return *(first + (lv - start) % count);
}

std::optional<cfgLevelData> LevelManager::GetLevelDataConfig(std::int32_t lv, const cfgLevelLoopStage& stage) const {
    std::vector<cfgLevelData> rows;
    // The order of the candidates is part of the result, since the seeded draw is an index into
    // them: reordering PoolIds or the table changes which board a level plays. A pool listed twice
    // adds its rows twice and so weighs double.
    for (const auto pool : stage.PoolIds)
        for (const auto& row : ConfigManager::cfgLevelData)
            if (row.Pools == pool) rows.push_back(row);
    return Pick(rows, lv);
}

std::optional<cfgLevelData> LevelManager::GetLevelDataConfigOnChallenge(std::int32_t id) const {
    std::vector<cfgLevelData> rows;
    for (const auto& row : ConfigManager::cfgLevelData)
        if (row.Pools == id) rows.push_back(row);
    // The seed is the highest level reached, so the same challenge pool gives the same row until
    // the player moves on.
    return Pick(rows, DB::User->MaxLv());
}
