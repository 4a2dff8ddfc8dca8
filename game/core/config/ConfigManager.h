#pragma once

#include "game/core/config/ConfigFile.h"
#include "game/core/config/cfgBullionCollectRewards.h"
#include "game/core/config/cfgChallengeLevel.h"
#include "game/core/config/cfgChallengeLevelRewards.h"
#include "game/core/config/cfgGift.h"
#include "game/core/config/cfgGiftStalls.h"
#include "game/core/config/cfgLevelChest.h"
#include "game/core/config/cfgLevelData.h"
#include "game/core/config/cfgLevelFixed.h"
#include "game/core/config/cfgLevelLoopStage.h"
#include "game/core/config/cfgResultKeyReward.h"
#include "game/core/config/cfgSkinColor.h"
#include "game/core/config/cfgSkinDetail.h"
#include "game/core/config/cfgSpecialBlockReward.h"
#include "game/core/config/cfgStores.h"
#include "game/core/config/cfgUserLevel.h"
#include "game/core/config/cfgVictoryFixedRewards.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// The design tables, loaded once at start-up and read-only afterwards. Each
// collection is named like its row class; list tables keep file order, map
// tables are ordered by key.
class ConfigManager {
public:
    static inline std::vector<::cfgBullionCollectRewards> cfgBullionCollectRewards;
    static inline std::vector<::cfgChallengeLevel> cfgChallengeLevel;
    static inline std::vector<::cfgChallengeLevelRewards> cfgChallengeLevelRewards;
    static inline std::vector<::cfgGift> cfgGift;
    static inline std::vector<::cfgGiftStalls> cfgGiftStalls;
    static inline std::vector<::cfgLevelChest> cfgLevelChest;
    static inline std::vector<::cfgLevelData> cfgLevelData;
    static inline std::map<std::int32_t, ::cfgLevelFixed> cfgLevelFixed;
    static inline std::vector<::cfgLevelLoopStage> cfgLevelLoopStage;
    static inline std::vector<::cfgResultKeyReward> cfgResultKeyReward;
    static inline std::map<std::int32_t, ::cfgSkinColor> cfgSkinColor;
    static inline std::map<std::int32_t, ::cfgSkinDetail> cfgSkinDetail;
    static inline std::vector<::cfgSpecialBlockReward> cfgSpecialBlockReward;
    static inline std::vector<::cfgStores> cfgStores;
    static inline std::vector<::cfgUserLevel> cfgUserLevel;
    static inline std::vector<::cfgVictoryFixedRewards> cfgVictoryFixedRewards;

    // Empties and reloads every table and constant class. overlayFolder is the
    // folder of the running version's downloaded files; a downloaded file that
    // is unusable gives way to the built-in copy (logged). Throws ConfigError,
    // naming file and field, when a built-in file is missing or unusable.
    static void Initialized(std::optional<std::filesystem::path> overlayFolder = std::nullopt);
    // Empties the sixteen tables; constants stay.
    static void Clear();

    // Reads every table and constant file as the next start would, with the
    // files in folder over those of versionFolder, and tells why that set is
    // unusable ("<file>: field '<field>': ..."), or nothing when it loads. A
    // failure of the built-in files alone is not the set's. The loaded tables
    // and constants are left as they were.
    static std::optional<std::string> CheckDownloaded(const std::filesystem::path& folder,
                                                      std::optional<std::filesystem::path> versionFolder);

    // The text of a data file: "<overlay>/<path><type>", else the built-in
    // resource at path, else nothing (logged).
    static std::optional<std::string> LoadTextAsset(std::string_view path, std::string_view type) {
        return ConfigFile::LoadTextAsset(path, type);
    }

    // A list table; check (when given) refuses rows outside the data's limits.
    template <class Row>
    static std::vector<Row> LoadTableJson(std::string_view file,
                                          void (*check)(const std::vector<Row>&, const std::string&) = nullptr) {
        std::vector<Row> rows;
        ConfigFile::Load(file, [&](const nlohmann::json& j, const std::string& name) {
            auto read = pk::FromJson<std::vector<Row>>(j, name);
            if (check) check(read, name);
            rows = std::move(read);
        });
        return rows;
    }

    // A map table: a JSON object keyed by integer texts.
    template <class K, class V>
    static std::map<K, V> LoadTableJson(std::string_view file,
                                        void (*check)(const std::map<K, V>&, const std::string&) = nullptr) {
        static_assert(std::is_same_v<K, std::int32_t>, "map tables are keyed by 32-bit integers");
        std::map<K, V> rows;
        ConfigFile::Load(file, [&](const nlohmann::json& j, const std::string& name) {
            auto read = ConfigFile::ReadIntMap<V>(j, name, "");
            if (check) check(read, name);
            rows = std::move(read);
        });
        return rows;
    }

private:
    static void LoadAll();
    static auto AllTables() {
        return std::tie(cfgBullionCollectRewards, cfgChallengeLevel, cfgChallengeLevelRewards, cfgGift, cfgGiftStalls,
                        cfgLevelChest, cfgLevelData, cfgLevelFixed, cfgLevelLoopStage, cfgResultKeyReward, cfgSkinColor,
                        cfgSkinDetail, cfgSpecialBlockReward, cfgStores, cfgUserLevel, cfgVictoryFixedRewards);
    }
};
