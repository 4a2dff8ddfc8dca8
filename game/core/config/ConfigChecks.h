#pragma once

#include "game/core/config/cfgBullionCollectRewards.h"
#include "game/core/config/cfgChallengeLevelRewards.h"
#include "game/core/config/cfgLevelChest.h"
#include "game/core/config/cfgLevelLoopStage.h"
#include "game/core/config/cfgResultKeyReward.h"
#include "game/core/config/cfgSkinColor.h"
#include "game/core/config/cfgSkinDetail.h"
#include "game/core/config/cfgStores.h"
#include "game/core/config/cfgUserLevel.h"
#include "game/core/util/StringExtend.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The limits the readers of the tables rely on and do not test themselves:
// nothing divides by zero, nothing is drawn from an empty list, and every
// reward list reads with counts a grant can hold. Each check throws
// ConfigError naming the file and field.
class ConfigChecks {
public:
    // Why a reward list is refused; none when it reads as rows of item and
    // count (into rows), each count with a size within its type (a grant
    // takes the size) and, with grantable, every item one the grant path can give.
    static std::optional<std::string> RewardListFault(std::string_view text, StringExtend::IntTable& rows,
                                                      bool grantable);

    // One file at a time, while it loads (so a downloaded copy can give way).
    static void ChallengeLevelRewards(const std::vector<cfgChallengeLevelRewards>& rows, const std::string& file);
    // A product sold for money grants only items the grant path can give.
    static void Stores(const std::vector<cfgStores>& rows, const std::string& file);
    static void BullionCollectRewards(const std::vector<cfgBullionCollectRewards>& rows, const std::string& file);
    static void LevelChest(const std::vector<cfgLevelChest>& rows, const std::string& file);
    static void LevelLoopStage(const std::vector<cfgLevelLoopStage>& rows, const std::string& file);
    static void ResultKeyReward(const std::vector<cfgResultKeyReward>& rows, const std::string& file);
    static void SkinColor(const std::map<std::int32_t, cfgSkinColor>& rows, const std::string& file);
    static void SkinDetail(const std::map<std::int32_t, cfgSkinDetail>& rows, const std::string& file);
    static void UserLevel(const std::vector<cfgUserLevel>& rows, const std::string& file);

    static void BaseConst(const std::string& file);
    static void ChallengeConst(const std::string& file);
    static void LevelConst(const std::string& file);
    static void ResultKeyRewardConst(const std::string& file);

    // Limits that join two files, once everything is loaded.
    static void AcrossTables();
};
