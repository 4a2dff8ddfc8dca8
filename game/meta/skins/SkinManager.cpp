/*
 * Builds the skin catalogue from the tables, tracks which skins are unlocked, owned, selected and
 * in use, and picks each level's colour. InitData has to run first, since the lookups read the
 * catalogue it fills. A skin moves from unlocked to owned to pending on the board, and
 * UpdateCurrentSkinID finally makes it current; the first three steps may happen in one go or far
 * apart. Unlocks, ownership and the current skin live in DB::Skin, while the pending choice and
 * the colours are held only in this object. Each change is stored before its event is sent, so
 * listeners read the new state.
 */
#include "game/meta/skins/SkinManager.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventMgr.h"
#include "game/core/events/Witness.h"
#include "game/core/util/FixedRandom.h"
#include "game/core/util/StringExtend.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Log.h"

#include <algorithm>

using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

namespace {

// Announced by the data manager once a cleared account's models hold their defaults.
constexpr std::string_view kAccountReset = "InitLocalDataAll";

// Skins granted by id (rewards, chests, purchases) unlock through the catalogue.
class SkinGrant final : public UserData::ISkinGrant {
public:
    // Unlocks by id alone and shows no dialog; place goes only to the log.
    void UnLockNewSkin(std::int32_t skinID, std::string_view place) override {
        SkinManager::I().UnLockNewSkin(skinID);
        LogEvent::I().TileSkin_Get(place, skinID);
    }
};

} // namespace

void SkinManager::InitData() {
    // A cleared account starts over from the defaults: the default skin is
    // granted again and nothing chosen on the board survives. Registered
    // once for the run and never released: the bus's tables may be gone
    // before this singleton at exit.
    static const bool listening = [] {
        // This calls InitData again, but the static is set by then, so no second handler is
        // registered.
        EventMgr::OnGC<Tolvane::DataCenter::DataManager>(kAccountReset, [] {
            if (DB::Skin) SkinManager::I().InitData();
        });
        return true;
    }();
    (void)listening;
    // Static because Install receives its address and the object must outlast this call.
    static SkinGrant grant;
    UserData::ISkinGrant::Install(&grant);

    // Everything derived from the old data is dropped. The cached current skin matters most:
    // GetCurrentSkinInfo compares only IDs and would go on returning a record made before the
    // rebuild. References handed out from the catalogue end here too.
    _skinInfos.clear();
    _cacheSkinID = -1;
    _currentSkinInfo.reset();
    _currentSkinColor.clear();
    _skinColorsCache.clear();

    UserData::Skin& skin = *DB::Skin;
    for (const auto& [id, row] : ConfigManager::cfgSkinDetail) {
        SkinInfo info;
        info.ID = id;
        info.Config = row;
        // Scans the whole colour table for each skin, which keeps the colours in table order.
        // SetColorIndex draws by position, so that order affects which colour a level gets.
        for (const auto& [rowId, color] : ConfigManager::cfgSkinColor)
            if (color.SkinID == id) info.ColorList.Set(color.SkinIndex, color);
        _skinInfos.push_back(std::move(info));

        // Granted only while the player has it in neither list, so a repeated InitData adds
        // nothing twice.
        if (id == base_const::DefaultSkinID && !skin.UnLockSkins.Contains(id) && !skin.AlreadyGetSkins.Contains(id)) {
            skin.UnLockSkins.Add(id, true);
            skin.AlreadyGetSkins.Add(id, true);
        }
    }
    // -1 stands for no skin chosen yet. This comes before the user property below, so a new player
    // is reported with the default skin.
    if (skin.CurrentSkinID() == -1) skin.CurrentSkinID(base_const::DefaultSkinID);
    LogEvent::I().Track("").Add("Skin", skin.CurrentSkinID()).UserSet();
}

// The pointer leads into the catalogue and is valid only until InitData rebuilds it. Null means
// the id has no row.
const SkinInfo* SkinManager::Find(std::int32_t skinID) const {
    for (const SkinInfo& info : _skinInfos)
        if (info.ID == skinID) return &info;
    return nullptr;
}

const SkinInfo& SkinManager::GetSkinInfoByID(std::int32_t skinID) const {
    if (const SkinInfo* info = Find(skinID)) return *info;
    // The table checks refuse an empty catalogue; reaching here without one
    // means InitData never ran.
    if (_skinInfos.empty()) throw std::logic_error("SkinManager: the skin catalogue is empty (InitData not called)");
    return _skinInfos.front();
}

const SkinInfo& SkinManager::GetCurrentSkinInfo() {
    const std::int32_t current = CurrentSkinID();
    // The copy is reused while its ID matches the stored one, so a change of skin needs no
    // explicit reset. The returned reference is to this member, whose content is replaced after
    // such a change.
    if (_currentSkinInfo && _currentSkinInfo->ID == current) return *_currentSkinInfo;
    const SkinInfo* info = Find(current);
    if (!info) {
        // A stored skin that the tables no longer list: draw the default one.
        pk::Log::Warning("SkinManager: current skin " + std::to_string(current) + " has no row; using the default skin");
        info = &GetSkinInfoByID(base_const::DefaultSkinID);
    }
    _currentSkinInfo = *info;
    return *_currentSkinInfo;
}

std::int32_t SkinManager::CurrentSkinID() const { return DB::Skin ? DB::Skin->CurrentSkinID() : -1; }

bool SkinManager::IsUnlocked(std::int32_t id) const { return DB::Skin->UnLockSkins.Contains(id); }

bool SkinManager::IsOwned(std::int32_t id) const { return DB::Skin->AlreadyGetSkins.Contains(id); }

void SkinManager::UnLockNewSkin(std::int32_t id) {
    UserData::Skin& skin = *DB::Skin;
    // A repeated win stops here: no red dot and no event.
    if (skin.UnLockSkins.Contains(id)) return;
    skin.UnLockSkins.Add(id, true);
    const SkinInfo* info = Find(id);
    // AdGet 0 means the skin is owned with the unlock. With AdGet 1 it stays unlocked only, until
    // GetNewSkin is called after a video. An id without a row is unlocked but not owned.
    if (info && info->Config.AdGet == 0 && !skin.AlreadyGetSkins.Contains(id)) skin.AlreadyGetSkins.Add(id, true);
    skin.NeedShowRedTip(true);
    EventDispatcher::DispatchEvent(*this, Witness<UnlockNewSkinEvent>::_);
}

void SkinManager::GetNewSkin(std::int32_t id) {
    UserData::Skin& skin = *DB::Skin;
    // For a skin already owned, the board's selection stays where it is.
    if (skin.AlreadyGetSkins.Contains(id)) return;
    // Owned skins are always unlocked.
    if (!skin.UnLockSkins.Contains(id)) skin.UnLockSkins.Add(id, true);
    skin.AlreadyGetSkins.Add(id, true);
    // Selects the new skin on the board without putting it to use; the current skin changes only
    // in UpdateCurrentSkinID.
    _cacheSkinID = id;
    EventDispatcher::DispatchEvent(*this, Witness<RefreshSkinItemEvent>::_);
}

void SkinManager::SetCacheSkinID(std::int32_t id, bool sendEvent) {
    _cacheSkinID = id;
    if (sendEvent) EventDispatcher::DispatchEvent(*this, Witness<RefreshSkinItemEvent>::_);
}

void SkinManager::UpdateCurrentSkinID() {
    UserData::Skin& skin = *DB::Skin;
    if (skin.CurrentSkinID() == _cacheSkinID) return;
    // Nothing chosen, or a skin the player does not own: the current skin stays.
    if (_cacheSkinID == -1 || !skin.AlreadyGetSkins.Contains(_cacheSkinID) || !Find(_cacheSkinID)) return;
    // With current skin 1 and an owned selection 3, the stored skin becomes 3, the selection goes
    // back to -1, the use is logged and the piece views are told. Were 3 merely unlocked, the
    // check above would have returned with nothing changed.
    skin.CurrentSkinID(_cacheSkinID);
    _cacheSkinID = -1;
    LogEvent::I().TileSkin_Use(skin.CurrentSkinID());
    EventDispatcher::DispatchEvent(*this, Witness<RefreshSkinInfoEvent>::_);
}

void SkinManager::SetColorIndex(const std::vector<Ornix::GamePlay::NodeBase*>& nodeBases, const SkinInfo& skinInfo,
                                const std::string& color) {
    // Cleared before the early return, so a level with a given colour leaves this list empty
    // instead of keeping the previous level's keys.
    _skinColorsCache.clear();
    if (!color.empty()) {
        _currentSkinColor = color;
        return;
    }
    for (const Ornix::GamePlay::NodeBase* node : nodeBases) {
        // The cast gives null for nodes that are not arrows, and those are passed over. The same
        // key may be stored several times, which does not matter to the search below.
        const auto* arrow = dynamic_cast<const Ornix::GamePlay::ArrowNode*>(node);
        if (arrow && !arrow->ColorInfo().empty()) _skinColorsCache.push_back(arrow->ColorInfo());
    }

    std::vector<const cfgSkinColor*> candidates;
    for (const auto& [key, row] : skinInfo.ColorList)
        if (std::find(_skinColorsCache.begin(), _skinColorsCache.end(), key) == _skinColorsCache.end())
            candidates.push_back(&row);
    // With colours A, B and C and arrows using B, the draw is between A and C. If the arrows use
    // all three, the list is empty here and is refilled with all of them.
    if (candidates.empty())
        for (const auto& [key, row] : skinInfo.ColorList) candidates.push_back(&row);
    if (candidates.empty()) {
        // The table checks refuse a skin without colours; keep the last colour rather than fail a level.
        pk::Log::Error("SkinManager: skin " + std::to_string(skinInfo.ID) + " has no colours");
        return;
    }

    // Seeding with the level number ties the draw to the level and not to the moment of play.
    FixedRandom random(DB::User->CurLv());
    // The result is used directly as an index, so this relies on the upper bound being exclusive:
    // two candidates give 0 or 1.
    const std::int32_t index = random.Range(0, static_cast<std::int32_t>(candidates.size()));
    _currentSkinColor = candidates[static_cast<std::size_t>(index)]->SkinIndex;
}

// An unknown id yields the icon of the catalogue's first skin, through the fallback in
// GetSkinInfoByID.
std::string SkinManager::GetSkinIconByID(std::int32_t id) const { return GetSkinIconByInfo(GetSkinInfoByID(id)); }

std::string SkinManager::GetSkinIconByInfo(const SkinInfo& skinInfo) const {
    const std::string path = IconFolder + skinInfo.Config.Icon;
    // A missing sprite is logged and gives an empty name, so callers need no error handling of
    // their own.
    if (auto sprite = ResMgr::LoadSprite(path)) return *sprite;
    pk::Log::Error("SkinManager: no skin icon \"" + path + "\"");
    return {};
}

Tolvane::DataCenter::OrderedMap<std::int32_t, std::int32_t> SkinManager::GetRewardsInfoByID(std::int32_t skinID) const {
    Tolvane::DataCenter::OrderedMap<std::int32_t, std::int32_t> rewards;
    for (const auto& row : StringExtend::ToInt(GetSkinInfoByID(skinID).Config.Reward)) {
        // A row needs an item id and a count; shorter ones are skipped.
        if (row.size() < 2) continue;
        const std::int32_t* had = rewards.Find(row[0]);
        // Adds to the count already held: rows {1, 5}, {2, 3} and {1, 2} give 7 of item 1 and 3 of
        // item 2.
        rewards.Set(row[0], (had ? *had : 0) + row[1]);
    }
    return rewards;
}
