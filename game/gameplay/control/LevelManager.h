#pragma once

#include "game/core/config/cfgLevelData.h"
#include "game/core/config/cfgLevelLoopStage.h"
#include "game/core/patterns/Singleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The board a level number plays: a fixed row for the numbers of the fixed
// table, otherwise a row of the number's loop stage picked by a generator
// seeded with the number, so every device plays the same board.
class LevelManager : public Singleton<LevelManager> {
public:
    struct LevelInfo {
        cfgLevelData data;
        std::string color;  // colour text of the level; empty outside the fixed table
    };

    // Takes the loop stages in order when made (the tables are loaded by then).
    LevelManager();

    // Re-reads the loop stages from the tables, ordered by StartLevel and then
    // LoopOrder (ties keep file order).
    void InitData();

    // Sets the current level to the highest reached and chooses its row. A
    // fixed row naming a missing level row, a level below every loop stage or
    // a stage whose pools are empty is logged and falls back: first to the
    // pooled choice, then to the first level row. Nothing only when the level
    // table is empty (logged).
    std::optional<LevelInfo> GetLevelInfo();

    // The row the level build plays: GetLevelInfo, with the pending
    // challenge's row in place of the level row while the current level is
    // that challenge. A challenge without a usable pool keeps the normal row
    // (logged); the colour text is always the normal one.
    std::optional<LevelInfo> ChooseLevelData();

    // The first level row with this Id.
    std::optional<cfgLevelData> GetLevelDataConfig(std::int32_t id) const;
    // The loop stage of level lv: among the stages with the largest StartLevel
    // not above lv, the one at (lv - StartLevel) modulo their count.
    std::optional<cfgLevelLoopStage> GetRandomLevelConfig(std::int32_t lv) const;
    // A row of the stage's pools (pool by pool, file order within a pool),
    // picked by FixedRandom(lv).
    std::optional<cfgLevelData> GetLevelDataConfig(std::int32_t lv, const cfgLevelLoopStage& stage) const;
    // A row of pool id for the pending challenge, picked by FixedRandom(maxLv).
    std::optional<cfgLevelData> GetLevelDataConfigOnChallenge(std::int32_t id) const;

private:
    std::optional<cfgLevelData> PooledRow(std::int32_t lv) const;

    std::vector<cfgLevelLoopStage> _loopStages;
};
