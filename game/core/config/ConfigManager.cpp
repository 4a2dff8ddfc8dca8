#include "game/core/config/ConfigManager.h"

#include "game/core/config/ConfigChecks.h"
#include "game/core/config/ConstReader.h"
#include "game/core/config/ads_const.h"
#include "game/core/config/base_const.h"
#include "game/core/config/challenge_const.h"
#include "game/core/config/gift_const.h"
#include "game/core/config/level_const.h"
#include "game/core/config/resultKeyReward_const.h"
#include "game/core/config/specialBlockReward_const.h"
#include "game/core/config/userLevel_const.h"
#include "platform/engine/Log.h"

#include <any>
#include <array>

namespace {
// A constant file is applied whole or not at all: a file refused halfway
// (or by its check) leaves the class as it was.
template <class C>
void LoadConst(void (*check)(const std::string&) = nullptr) {
    // This callback can run twice for one file: on the overlay copy, then on the built-in copy if
    // the first was refused. Throwing is how it refuses a copy.
    ConfigFile::Load(C::File, [check](const nlohmann::json& j, const std::string& name) {
        // Taken before Apply because Fields writes straight into the static fields, one after
        // another; an error in the fifth field comes after four have already changed.
        const auto before = ConstValues::Save<C>();
        try {
            ConstReader::Apply<C>(j, name);
            // The check receives only the file name, so the values must already be in the class
            // when it runs. It sits inside the try so that its refusal is rolled back too.
            if (check) check(name);
        } catch (...) {
            // Without this, a member missing from the built-in copy would keep the value of the
            // refused overlay copy.
            ConstValues::Restore<C>(before);
            throw;
        }
    });
}

template <class... C>
struct Constants {
    using Values = std::array<std::vector<std::any>, sizeof...(C)>;
    // Slot k of the array holds the fields of the k-th class in the parameter list; Restore relies
    // on the same order.
    static Values Save() { return Values{ConstValues::Save<C>()...}; }
    static void Restore(const Values& values) {
        // The comma fold runs left to right, so ads_const takes values[0], base_const values[1]
        // and, last, userLevel_const values[7].
        std::size_t i = 0;
        (ConstValues::Restore<C>(values[i++]), ...);
    }
};
using AllConstants = Constants<ads_const, base_const, challenge_const, gift_const, level_const, resultKeyReward_const,
                               specialBlockReward_const, userLevel_const>;
} // namespace

void ConfigManager::Clear() {
    std::apply([](auto&... table) { (table.clear(), ...); }, AllTables());
}

void ConfigManager::LoadAll() {
    Clear();
    LoadConst<ads_const>();
    LoadConst<base_const>(&ConfigChecks::BaseConst);

    cfgBullionCollectRewards = LoadTableJson<::cfgBullionCollectRewards>("Json/cfgBullionCollectRewards",
                                                                         &ConfigChecks::BullionCollectRewards);
    cfgChallengeLevel = LoadTableJson<::cfgChallengeLevel>("Json/cfgChallengeLevel");
    cfgChallengeLevelRewards = LoadTableJson<::cfgChallengeLevelRewards>("Json/cfgChallengeLevelRewards",
                                                                         &ConfigChecks::ChallengeLevelRewards);
    cfgGift = LoadTableJson<::cfgGift>("Json/cfgGift");
    cfgGiftStalls = LoadTableJson<::cfgGiftStalls>("Json/cfgGiftStalls");
    cfgLevelChest = LoadTableJson<::cfgLevelChest>("Json/Chest/cfgLevelChest", &ConfigChecks::LevelChest);
    cfgLevelData = LoadTableJson<::cfgLevelData>("Json/cfgLevelData");
    cfgLevelFixed = LoadTableJson<std::int32_t, ::cfgLevelFixed>("Json/cfgLevelFixed");
    cfgLevelLoopStage = LoadTableJson<::cfgLevelLoopStage>("Json/cfgLevelLoopStage", &ConfigChecks::LevelLoopStage);
    cfgResultKeyReward = LoadTableJson<::cfgResultKeyReward>("Json/cfgResultKeyReward", &ConfigChecks::ResultKeyReward);
    cfgSkinColor = LoadTableJson<std::int32_t, ::cfgSkinColor>("Json/cfgSkinColor", &ConfigChecks::SkinColor);
    cfgSkinDetail = LoadTableJson<std::int32_t, ::cfgSkinDetail>("Json/cfgSkinDetail", &ConfigChecks::SkinDetail);
    cfgSpecialBlockReward = LoadTableJson<::cfgSpecialBlockReward>("Json/cfgSpecialBlockReward");
    cfgStores = LoadTableJson<::cfgStores>("Json/cfgStores", &ConfigChecks::Stores);
    cfgUserLevel = LoadTableJson<::cfgUserLevel>("Json/cfgUserLevel", &ConfigChecks::UserLevel);
    cfgVictoryFixedRewards = LoadTableJson<::cfgVictoryFixedRewards>("Json/cfgVictoryFixedRewards");

    LoadConst<challenge_const>(&ConfigChecks::ChallengeConst);
    LoadConst<gift_const>();
    LoadConst<level_const>(&ConfigChecks::LevelConst);
    LoadConst<resultKeyReward_const>(&ConfigChecks::ResultKeyRewardConst);
    LoadConst<specialBlockReward_const>();
    LoadConst<userLevel_const>();

    ConfigChecks::AcrossTables();
}

void ConfigManager::Initialized(std::optional<std::filesystem::path> overlayFolder) {
    const auto before = AllConstants::Save();
    ConfigFile::SetOverlay(overlayFolder);
    // Makes OverlayUsed tell about this attempt alone, not about files taken earlier.
    ConfigFile::ResetOverlayUsed();
    try {
        LoadAll();
        return;
    } catch (const ConfigError& e) {
        // If no downloaded file was taken, the built-in data itself failed and a second pass would
        // read the same files, so the error goes to the caller.
        if (!ConfigFile::OverlayUsed()) throw;
        // Downloaded files that each load but do not fit together: start on the
        // built-in set rather than not at all.
        pk::Log::Error(std::string("downloaded tables refused together, using the built-in set: ") + e.what());
    }
    // LoadAll clears tables but not constants. If the overlay set a field from 0 to 5 and the
    // built-in file lacks that member, the field would stay 5 without this step.
    AllConstants::Restore(before);
    ConfigFile::SetOverlay(std::nullopt);
    try {
        LoadAll();
    } catch (...) {
        // The overlay was off only for the reload; later reads, such as those of
        // cfgLevelShapeConfig, look there again, whether the reload worked or not.
        ConfigFile::SetOverlay(overlayFolder);
        throw;
    }
    ConfigFile::SetOverlay(overlayFolder);
}

std::optional<std::string> ConfigManager::CheckDownloaded(const std::filesystem::path& folder,
                                                          std::optional<std::filesystem::path> versionFolder) {
    auto tables = AllTables();
    // LoadAll empties the tables first: they can be moved out.
    auto savedTables = std::apply([](auto&... table) { return std::make_tuple(std::move(table)...); }, tables);
    const auto savedConstants = AllConstants::Save();
    const auto savedOverlay = ConfigFile::Overlay();
    const bool overlayUsed = ConfigFile::OverlayUsed();

    ConfigFile::SetOverlay(std::move(versionFolder));
    ConfigFile::SetCandidate(folder);
    ConfigFile::ResetCandidateUsed();
    std::optional<std::string> refusal;
    try {
        LoadAll();
    } catch (const std::exception& e) {
        if (ConfigFile::CandidateUsed() && !ConfigFile::BuiltInFailed()) refusal = e.what();
    }

    ConfigFile::SetCandidate(std::nullopt);
    ConfigFile::SetOverlay(savedOverlay);
    if (!overlayUsed) ConfigFile::ResetOverlayUsed();
    AllConstants::Restore(savedConstants);
    tables = std::move(savedTables);
    return refusal;
}
