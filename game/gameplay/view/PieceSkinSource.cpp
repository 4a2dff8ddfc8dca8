/*
 * Builds a snapshot of the current skin from one of two sources: the skin manager once it has
 * skins, otherwise the config tables with the stored skin id. The result holds copies, so it does
 * not follow a later skin change and has to be asked for again.
 */
#include "game/gameplay/view/PieceSkinSource.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "game/meta/skins/SkinManager.h"
#include "game/player/DB.h"

namespace Ornix::GamePlay {

const PieceSkinColor* PieceSkin::Find(const std::string& key) const {
    for (const PieceSkinColor& color : colors)
        if (color.key == key) return &color;
    return nullptr;
}

PieceSkin CurrentPieceSkin() {
    PieceSkin skin;
    SkinManager& manager = SkinManager::I();
    if (!manager.SkinInfos().empty()) {
        const SkinInfo& info = manager.GetCurrentSkinInfo();
        skin.id = info.ID;
        skin.templatePath = info.Config.SkinFbxPath;
        for (const auto& [key, row] : info.ColorList) skin.colors.push_back({key, row.trailColor});
        skin.levelColor = manager.CurrentSkinColor();
        return skin;
    }
    // Before the catalogue is built (tools, tests of the board alone) the
    // tables answer directly.
    const auto& details = ConfigManager::cfgSkinDetail;
    if (details.empty()) return skin;
    // Without player data the id is -1, which leads to the default skin unless the table has a row
    // of that id.
    const std::int32_t stored = DB::Skin ? DB::Skin->CurrentSkinID() : -1;
    auto row = details.find(stored);
    if (row == details.end()) row = details.find(base_const::DefaultSkinID);
    if (row == details.end()) row = details.begin();
    skin.id = row->first;
    skin.templatePath = row->second.SkinFbxPath;
    // The first row of a key wins; levelColor stays empty on this path.
    for (const auto& [rowId, color] : ConfigManager::cfgSkinColor)
        if (color.SkinID == skin.id && !skin.Find(color.SkinIndex)) skin.colors.push_back({color.SkinIndex, color.trailColor});
    return skin;
}

} // namespace Ornix::GamePlay
