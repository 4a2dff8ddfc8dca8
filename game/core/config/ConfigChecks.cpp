/*
 * Validates configuration tables and constants and reports the first broken rule by throwing a
 * ConfigError that carries the file, the path of the field and the reason. The public checks walk
 * their rows and hand single values to the small helpers at the top, which do most of the
 * throwing. RewardListFault is the exception: it returns the fault as text, and RewardList turns
 * that into a ConfigError. Most checks look at one table passed in, while the constant checks and
 * AcrossTables read shared static data, so that data has to be loaded before they run.
 */
#include "game/core/config/ConfigChecks.h"

#include "game/core/config/ConfigError.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "game/core/config/challenge_const.h"
#include "game/core/config/level_const.h"
#include "game/core/config/resultKeyReward_const.h"
#include "game/core/config/specialBlockReward_const.h"
#include "game/core/util/StringExtend.h"
#include "game/player/PropID.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace {
std::string Index(std::size_t i) {
    std::string s(1, '[');
    s += std::to_string(i);
    s += ']';
    return s;
}
// Builds the path of a field in a list row: At(3, "Rewards") gives "[3].Rewards". Tables keyed by
// id build theirs as id, dot, field instead.
std::string At(std::size_t i, const char* field) { return Index(i) + "." + field; }

// Row 0 sets the width the others must match, so widths 2, 2, 3 fail at "[2]". An empty table
// passes, because the loop starts at 1 and never touches table[0].
void Table(const std::vector<std::vector<std::int32_t>>& table, const std::string& file, const std::string& field) {
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i].size() != table[0].size())
            throw ConfigError(file, field + Index(i), "rows of an integer table differ in length");
    }
}

void Pair(const std::vector<std::int32_t>& values, const std::string& file, const std::string& field) {
    if (values.size() != 2) throw ConfigError(file, field, "expected two integers, got " + std::to_string(values.size()));
}

// Zero is refused as well as negatives. The 64-bit parameter takes 32-bit fields without loss.
void Positive(std::int64_t value, const std::string& file, const std::string& field) {
    if (value <= 0) throw ConfigError(file, field, "must be above 0, got " + std::to_string(value));
}

// The parsed rows are scratch here and are dropped; only the fault matters. Item ids are checked
// for being grantable only when the caller asks for it.
void RewardList(const std::string& text, const std::string& file, const std::string& field, bool grantable = false) {
    StringExtend::IntTable rows;
    if (auto fault = ConfigChecks::RewardListFault(text, rows, grantable)) throw ConfigError(file, field, std::move(*fault));
}

void NotEmpty(bool empty, const std::string& file, const std::string& field, const std::string& what) {
    if (empty) throw ConfigError(file, field, what);
}
} // namespace

// Parses the text into rows and returns the first fault, or nothing when the list is good. When
// parsing fails, rows keeps what it held before; when a later check fails, it already holds the
// parsed table.
std::optional<std::string> ConfigChecks::RewardListFault(std::string_view text, StringExtend::IntTable& rows,
                                                         bool grantable) {
    try {
        // Only ListTextError becomes a returned fault; another exception type would pass through
        // to the caller.
        rows = StringExtend::ToInt(text);
    } catch (const ListTextError& e) {
        return e.what();
    }
    for (const auto& row : rows) {
        // The lowest 32-bit integer has no positive counterpart, so negating it would overflow.
        // Other negative counts pass this check.
        if (row[1] == std::numeric_limits<std::int32_t>::min())
            return "count " + std::to_string(row[1]) + " of item " + std::to_string(row[0]) + " is out of range";
        if (grantable && !IsGrantable(static_cast<PropID>(row[0])))
            return "item " + std::to_string(row[0]) + " cannot be granted";
    }
    return std::nullopt;
}

void ConfigChecks::ChallengeLevelRewards(const std::vector<cfgChallengeLevelRewards>& rows, const std::string& file) {
    for (std::size_t i = 0; i < rows.size(); ++i) RewardList(rows[i].Rewards, file, At(i, "Rewards"));
}

void ConfigChecks::Stores(const std::vector<cfgStores>& rows, const std::string& file) {
    // A row that grants nothing it names would take the player's money for it.
    for (std::size_t i = 0; i < rows.size(); ++i) RewardList(rows[i].item, file, At(i, "item"), true);
}

void ConfigChecks::BullionCollectRewards(const std::vector<cfgBullionCollectRewards>& rows, const std::string& file) {
    // Widths are compared within one row's table only, so two rows may hold tables of different
    // widths.
    for (std::size_t i = 0; i < rows.size(); ++i) Table(rows[i].Rewards, file, At(i, "Rewards"));
}

void ConfigChecks::LevelChest(const std::vector<cfgLevelChest>& rows, const std::string& file) {
    // Has to come before the look at rows[0], which does not exist in an empty table.
    NotEmpty(rows.empty(), file, "", "needs the repeating chest in row 0");
    // Row 0 is the span of every chest past the table; the others are goals in
    // rising order. Each span is the bar's full length.
    Positive(rows[0].LevelId, file, At(0, "LevelId"));
    for (std::size_t i = 0; i < rows.size(); ++i) RewardList(rows[i].Rewards, file, At(i, "Rewards"));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Row 1 is measured against 0, not against row 0, whose LevelId is a span and not a goal.
        // With LevelIds 10, 5, 12 the table passes: 5 is above 0 and 12 is above 5. A repeated
        // goal fails.
        const std::int32_t previous = i > 1 ? rows[i - 1].LevelId : 0;
        if (rows[i].LevelId <= previous)
            throw ConfigError(file, At(i, "LevelId"), "must be above the previous goal " + std::to_string(previous));
    }
}

void ConfigChecks::LevelLoopStage(const std::vector<cfgLevelLoopStage>& rows, const std::string& file) {
    NotEmpty(rows.empty(), file, "", "needs at least one loop stage");
    for (std::size_t i = 0; i < rows.size(); ++i) NotEmpty(rows[i].PoolIds.empty(), file, At(i, "PoolIds"), "empty pool list");
}

void ConfigChecks::ResultKeyReward(const std::vector<cfgResultKeyReward>& rows, const std::string& file) {
    // A group whose weights are all 0 draws uniformly, and a table of one
    // group repeats it (logged when a room opens); a negative weight has no meaning.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].FreeRewardsWeightScore < 0)
            throw ConfigError(file, At(i, "FreeRewardsWeightScore"), "must not be negative");
        RewardList(rows[i].Rewards, file, At(i, "Rewards"));
    }
    if (rows.empty()) throw ConfigError(file, "GtoupIdevelId", "needs at least one reward group");
}

void ConfigChecks::SkinColor(const std::map<std::int32_t, cfgSkinColor>& rows, const std::string& file) {
    std::set<std::pair<std::int32_t, std::string>> keys;
    for (const auto& [id, row] : rows) {
        // The key is the pair of skin and index, so two skins may share an index. emplace reports
        // false on the second equal pair, and the error names the higher id because the map runs
        // in ascending order.
        if (!keys.emplace(row.SkinID, row.SkinIndex).second)
            throw ConfigError(file, std::to_string(id) + ".SkinIndex",
                              "colour key \"" + row.SkinIndex + "\" repeats within skin " + std::to_string(row.SkinID));
    }
}

void ConfigChecks::SkinDetail(const std::map<std::int32_t, cfgSkinDetail>& rows, const std::string& file) {
    NotEmpty(rows.empty(), file, "", "needs at least one skin");
    for (const auto& [id, row] : rows) RewardList(row.Reward, file, std::to_string(id) + ".Reward");
}

void ConfigChecks::UserLevel(const std::vector<cfgUserLevel>& rows, const std::string& file) {
    bool repeating = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Positive(rows[i].needScore, file, At(i, "needScore"));
        RewardList(rows[i].rewards, file, At(i, "rewards"));
        // One such row anywhere in the table is enough, and it still has to pass the score and
        // reward checks above.
        repeating = repeating || rows[i].userLevelId == -1;
    }
    // Past the defined player levels a row with userLevelId -1 is drawn.
    if (!repeating) throw ConfigError(file, "userLevelId", "needs at least one repeating row (userLevelId -1)");
}

void ConfigChecks::BaseConst(const std::string& file) {
    Positive(base_const::EnergyAutoRecoveryTime, file, "EnergyAutoRecoveryTime");
    Pair(base_const::EnergyGoldBuyData, file, "EnergyGoldBuyData");
}

void ConfigChecks::ChallengeConst(const std::string& file) {
    NotEmpty(challenge_const::CyclePool.empty(), file, "CyclePool", "empty pool list");
    NotEmpty(challenge_const::CycleRewardPool.empty(), file, "CycleRewardPool", "empty reward list");
}

void ConfigChecks::LevelConst(const std::string& file) {
    // The error path uses the map key, so a bad entry under id 3 is reported as
    // "PropGoldBuyData.3".
    for (const auto& [id, data] : level_const::PropGoldBuyData) Pair(data, file, "PropGoldBuyData." + std::to_string(id));
    Table(level_const::LevelVictoryIncreaseDifficultyByTime, file, "LevelVictoryIncreaseDifficultyByTime");
    Table(level_const::LevelVictoryReduceDifficultyByLevel, file, "LevelVictoryReduceDifficultyByLevel");
    Table(level_const::PayingUsersAddModelsRule, file, "PayingUsersAddModelsRule");
    Table(level_const::ElementGuide, file, "ElementGuide");
}

void ConfigChecks::ResultKeyRewardConst(const std::string& file) {
    Positive(resultKeyReward_const::ResultKeyRandomLevelinterval, file, "ResultKeyRandomLevelinterval");
    const auto& appear = resultKeyReward_const::ResultKeyAppearNum;
    // Must precede the comparison below, which reads both elements. Equal bounds pass: {2, 2} is
    // accepted, {3, 1} is not.
    Pair(appear, file, "ResultKeyAppearNum");
    if (appear[0] > appear[1]) throw ConfigError(file, "ResultKeyAppearNum", "smallest count above largest");
}

// Checks references between tables, so the ones it reads must all be filled first; an empty level
// table, for example, fails the first loop stage.
void ConfigChecks::AcrossTables() {
    const auto& stages = ConfigManager::cfgLevelLoopStage;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& pools = stages[i].PoolIds;
        // One matching level is enough for a stage: pools {1, 4} pass when a single row has Pools
        // 4, even if none has 1.
        const bool any = std::any_of(ConfigManager::cfgLevelData.begin(), ConfigManager::cfgLevelData.end(), [&](const auto& row) {
            return std::find(pools.begin(), pools.end(), row.Pools) != pools.end();
        });
        if (!any) throw ConfigError("Json/cfgLevelLoopStage", At(i, "PoolIds"), "no row of Json/cfgLevelData is in these pools");
    }

    for (const auto& [skin, row] : ConfigManager::cfgSkinDetail) {
        // The check runs one way: a colour row whose skin is absent from cfgSkinDetail is not
        // reported.
        const bool coloured = std::any_of(ConfigManager::cfgSkinColor.begin(), ConfigManager::cfgSkinColor.end(),
                                          [skin = skin](const auto& c) { return c.second.SkinID == skin; });
        if (!coloured) throw ConfigError("Json/cfgSkinDetail", std::to_string(skin), "skin has no row in Json/cfgSkinColor");
    }

    const auto stage = specialBlockReward_const::FixedRewardStage;
    const auto& gold = ConfigManager::cfgSpecialBlockReward;
    // The id must be strictly above the stage: with stage 5, ids 3 and 5 fail and adding 6 passes.
    // none_of is true for an empty table, so that throws too.
    if (std::none_of(gold.begin(), gold.end(), [stage](const auto& row) { return row.id > stage; }))
        throw ConfigError("Json/cfgSpecialBlockReward", "id",
                          "no row above FixedRewardStage " + std::to_string(stage) + " to draw from");
}
