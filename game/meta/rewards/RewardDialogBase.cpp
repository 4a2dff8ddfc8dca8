/*
 * Turns a reward list into entries, shows one cell for each and grants them through
 * UserData::GrantItem. SetInfo builds the entries and notes the bag counts from before the grant,
 * then InitItems places the cells. Receive grants, announces the change from those noted counts
 * and closes the dialog. The cell layout is shared by all dialogs and read on first use.
 */
#include "game/meta/rewards/RewardDialogBase.h"

#include "game/core/config/ConfigError.h"
#include "game/meta/skins/SkinManager.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

bool g_layoutLoaded = false;

// Skins and unlimited energy are not looked up in the bag; their count before the grant is taken
// as 0.
bool ReadsBag(PropID id) { return id != PropID::Skin && id != PropID::UnlimitedEnergy; }

} // namespace

RewardDialogBase::Layout& RewardDialogBase::cfgRewardPropPoint() {
    static Layout layout;
    if (!g_layoutLoaded) {
        // Set before reading, so a missing or broken file is reported once and not read again
        // until ReloadLayout.
        g_layoutLoaded = true;
        layout.clear();
        try {
            const auto read = ResMgr::LoadJson<std::map<std::string, Positions>>(LayoutFile);
            if (!read) pk::Log::Error("RewardDialog: no cell layout \"" + std::string(LayoutFile) + "\"; cells fall back to rows");
            for (const auto& [key, positions] : read.value_or(std::map<std::string, Positions>{})) {
                char* end = nullptr;
                const long n = std::strtol(key.c_str(), &end, 10);
                // The whole key must be a positive number: "3" is kept, while "3a", "0" and an
                // empty key are logged and skipped without losing the other rows.
                if (end == key.c_str() || *end != '\0' || n <= 0) {
                    pk::Log::Error("RewardDialog: cell layout key \"" + key + "\" is not an entry count");
                    continue;
                }
                layout[static_cast<std::int32_t>(n)] = positions;
            }
        } catch (const ConfigError& e) {
            pk::Log::Error(std::string("RewardDialog: cell layout not read: ") + e.what());
        }
    }
    return layout;
}

void RewardDialogBase::ReloadLayout() { g_layoutLoaded = false; }

RewardDialogBase::Positions RewardDialogBase::PositionsFor(std::size_t n) {
    const Layout& layout = cfgRewardPropPoint();
    // A layout row is used only if it has at least n positions with x and y each. It may hold more
    // than n, so callers must index by cell and not by the size of the result.
    if (auto it = layout.find(static_cast<std::int32_t>(n)); it != layout.end() && it->second.size() >= n) {
        const bool complete = std::all_of(it->second.begin(), it->second.begin() + static_cast<std::ptrdiff_t>(n),
                                          [](const auto& p) { return p.size() >= 2; });
        if (complete) return it->second;
    }
    // Rows of up to four cells, centred, the rows stacked around the middle.
    constexpr float dx = 150, dy = 170;
    constexpr std::size_t perRow = 4;
    const std::size_t rows = (n + perRow - 1) / perRow;
    Positions positions;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t row = i / perRow;
        const std::size_t inRow = std::min(perRow, n - row * perRow);
        // For n = 6 there are 2 rows: four cells at x -225, -75, 75, 225 and y 85, then two at x
        // -75, 75 and y -85.
        const float x = (static_cast<float>(i % perRow) - (static_cast<float>(inRow) - 1) / 2) * dx;
        const float y = ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * dy;
        positions.push_back({x, y, 0});
    }
    return positions;
}

void RewardDialogBase::Awake() {
    DialogBase::Awake();
    if (RewardItem* cell = templateRewardItem.Get()) cell->Owner().SetActive(false);
    cfgRewardPropPoint();
}

void RewardDialogBase::SetInfo(std::string_view rewards, bool bShowAdFreeIcon) {
    SetInfo(StringExtend::ToInt(rewards), bShowAdFreeIcon);
}

void RewardDialogBase::SetInfo(StringExtend::IntTable rewards, bool bShowAdFreeIcon) {
    _ayRewInfos.clear();
    _rewardCache.clear();
    UserData::Bag& bag = *DB::Bag;
    for (auto& row : rewards) {
        if (row.size() < 2) continue;
        const auto id = static_cast<PropID>(row[0]);
        const std::int32_t count = row[1];
        // Remove-ads is left out for a player who already has it, unless the caller asks for its
        // icon.
        if (id == PropID::AdFree && !bShowAdFreeIcon && DB::User->AdFree()) continue;
        // For a skin row the second number is the skin's id, not an amount.
        if (id == PropID::Skin && DB::Skin->UnLockSkins.Contains(count)) {
            // A skin won again pays its replacement; several such skins pay all of theirs.
            for (const auto& [rewardId, rewardCount] : SkinManager::I().GetRewardsInfoByID(count)) {
                const std::int32_t* had = _rewardCache.Find(rewardId);
                _rewardCache.Set(rewardId, (had ? *had : 0) + rewardCount);
            }
            continue;
        }
        RewInfo info;
        // The count is normalised and written back to the row, so the reward text built below
        // carries the granted amount. The negative sign survives only in bVipReward.
        info.value = UserData::GrantCount(count);
        row[1] = info.value;
        info.bVipReward = count < 0;
        info.propId = row[0];
        info.originalReward = ReadsBag(id) ? bag.GetProp(id) : 0;
        _ayRewInfos.push_back(info);
    }
    if (!_rewardCache.empty()) {
        for (RewInfo& info : _ayRewInfos) {
            if (const std::int32_t* extra = _rewardCache.Find(info.propId)) {
                info.value += *extra;
                // Erased once added, so a second entry of the same kind does not get it again: an
                // entry of 100 with a replacement of 50 becomes 150, and what matches no entry
                // gets its own below.
                _rewardCache.Erase(info.propId);
            }
        }
        for (const auto& [id, count] : _rewardCache) {
            RewInfo info;
            info.propId = id;
            info.value = count;
            info.originalReward = ReadsBag(static_cast<PropID>(id)) ? bag.GetProp(static_cast<PropID>(id)) : 0;
            _ayRewInfos.push_back(info);
        }
        _rewardCache.clear();
    }
    _sReward.clear();
    // The text follows the given list, so an owned skin stays in it as listed and its replacement
    // reward does not appear.
    for (const auto& row : rewards) {
        if (row.size() < 2) continue;
        if (!_sReward.empty()) _sReward += '|';
        _sReward += std::to_string(row[0]) + "," + std::to_string(row[1]);
    }
    InitItems();
}

void RewardDialogBase::InitItems() {
    for (RewInfo& info : _ayRewInfos)
        if (RewardItem* cell = info.item.Get()) pk::Engine::Current().Destroy(cell->Owner());
    const std::size_t n = _ayRewInfos.size();
    pk::SceneObject* parent = tfPropContent.Get();
    if (n == 0 || !parent) return;
    const Positions positions = PositionsFor(n);
    for (std::size_t i = 0; i < n; ++i) {
        RewInfo& info = _ayRewInfos[i];
        pk::SceneObject* copy = pk::Engine::Current().Instantiate(ItemTemplatePath, parent);
        RewardItem* cell = copy ? copy->GetComponent<RewardItem>() : nullptr;
        // An entry without a cell is still granted, since _receive walks the entries and not the
        // cells.
        if (!cell) continue;
        cell->SetInfo(info.propId, info.value);
        auto& rect = pk::RectTransform::Of(*copy);
        rect.SetAnchoredPosition({positions[i][0], positions[i][1]});
        copy->SetActive(true);
        // Zero scale keeps the active cell unseen until something scales it up.
        copy->GetTransform().SetLocalScale({0, 0, 1});
        info.item = pk::Ref<RewardItem>(cell);
    }
}

void RewardDialogBase::_receive(bool isModify, bool isShow) {
    UserData::Bag& bag = *DB::Bag;
    for (RewInfo& info : _ayRewInfos) {
        const auto id = static_cast<PropID>(info.propId);
        if (id == PropID::AdFree) continue;  // the purchase sets remove-ads itself
        // Without isModify nothing is granted; the pass only announces, starting from the count
        // noted in SetInfo.
        if (!isModify) {
            if (isShow) bag.ModifyShow(id, info.originalReward);
            continue;
        }
        switch (id) {
        case PropID::Energy:
        case PropID::UnlimitedEnergy:
            // Granted at most once in a dialog's life; a video does not double them.
            if (!info.isReceived) {
                info.isReceived = true;
                UserData::GrantItem(id, info.value, _sSign);
            }
            break;
        case PropID::Skin:
            UserData::GrantItem(id, info.value, _sSign);
            break;
        case PropID::EnergyAutoRecoveryUpLimit:
            break;
        default:
            UserData::GrantItem(id, info.value, _sSign, false);
            if (isShow) bag.ModifyShow(id, info.originalReward);
            break;
        }
    }
}

void RewardDialogBase::Receive(bool isAds) {
    if (_received) return;
    _received = true;
    AudioMgr::I().PlaySound("getRew");
    if (!_granted) {
        // Marked before granting, so the first grant cannot run twice, whichever path gets there
        // first.
        _granted = true;
        _receive(true, false);
    }
    // After a video a bag entry of 100 has paid 200 in total, while energy is held to one grant by
    // isReceived. The announcement follows both passes and so covers the full sum.
    if (isAds) _receive(true, false);
    _receive(false, true);
    _close(isAds);
}

void RewardDialogBase::_close(bool isAds) {
    // The lambda holds its own copy of the callback and does not touch the dialog, which may be
    // gone by the time it runs.
    CloseCallback callback = _closeCallback;
    OnClose([callback, isAds] { ActionExtend::InvokeSafe(callback, isAds); });
}
