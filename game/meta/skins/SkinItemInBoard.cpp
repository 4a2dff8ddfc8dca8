/*
 * Draws one cell of the skin board and handles its taps, while a row component deals catalogue
 * entries out to its cells. A cell keeps a copy of its skin's record but reads lock, ownership and
 * selection state from SkinManager on each redraw, so it holds no state that can go stale. Taps
 * change only the manager; RefreshSkinItemEvent then brings the cells back through Refresh.
 */
#include "game/meta/skins/SkinItemInBoard.h"

#include "game/meta/skins/SkinEvents.h"
#include "game/meta/skins/SkinManager.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"

void SkinItemInBoard::Awake() {
    _subscriber.Subscribe<RefreshSkinItemEvent>([this](const RefreshSkinItemEvent&) { Refresh(); });
    if (MButton* button = _selectedButton.Get()) button->AddClick(MButton::VoidDelegate(this, &SkinItemInBoard::OnSelect));
    if (MButton* button = _adButton.Get()) button->AddClick(MButton::VoidDelegate(this, &SkinItemInBoard::OnAd));
}

void SkinItemInBoard::OnDestroy() { _subscriber.Dispose(); }

void SkinItemInBoard::SetInfo(const SkinInfo& skinInfo) {
    _skinInfo = skinInfo;
    _hasInfo = true;
    Refresh();
}

void SkinItemInBoard::Refresh() {
    // The event can arrive before a row has handed this cell a skin; the default ID of 0 must not
    // be drawn as if it were one.
    if (!_hasInfo) return;
    const SkinManager& skins = SkinManager::I();
    const std::int32_t id = _skinInfo.ID;
    const bool unlocked = skins.IsUnlocked(id);
    const bool owned = skins.IsOwned(id);
    // The mark follows the board's pending selection, not the stored current skin, so it moves as
    // soon as another owned skin is tapped.
    if (pk::SceneObject* mark = _using.Get()) mark->SetActive(skins.CacheSkinID() == id);
    if (UIGrayscaleImage* icon = _icon.Get()) {
        icon->SetSprite(skins.GetSkinIconByInfo(_skinInfo));
        icon->SetGrayscale(!unlocked);
    }
    if (pk::SceneObject* lock = _lockMark.Get()) lock->SetActive(!unlocked);
    // Unlocked but not owned is the state between winning a video skin and claiming it; the button
    // shows only then, and only for rows with AdGet 1.
    if (MButton* ad = _adButton.Get()) ad->Owner().SetActive(unlocked && !owned && _skinInfo.Config.AdGet == 1);
}

void SkinItemInBoard::OnSelect(MButton&) {
    if (!_hasInfo || !SkinManager::I().IsOwned(_skinInfo.ID)) return;
    // This sets only the pending selection; passing true sends the event that moves the mark from
    // the old cell to this one.
    SkinManager::I().SetCacheSkinID(_skinInfo.ID, true);
}

void SkinItemInBoard::OnAd(MButton&) {
    if (!_hasInfo) return;
    const std::int32_t id = _skinInfo.ID;
    const SkinManager& skins = SkinManager::I();
    if (!skins.IsUnlocked(id) || skins.IsOwned(id)) return;
    AdManager::I().ShowRewardedVideo(
        [id](const std::string& result) {
            if (result != "succ") return;
            SkinManager::I().GetNewSkin(id);
            LogEvent::I().Track("Item_Get").Add("ItemType", "Skin").GameType().Add("ItemNum", 1).Add("Type", "AdGetSkin").CommonAttr().Send(false);
        },
        AdRewardPlace::AdGetSkin);
}

void SkinItemRootInBoard::SetInfo(int row) {
    const auto& catalogue = SkinManager::I().SkinInfos();
    const std::size_t cells = _skinItems.size();
    for (std::size_t i = 0; i < cells; ++i) {
        SkinItemInBoard* cell = _skinItems[i].Get();
        if (!cell) continue;
        // With 3 cells and 7 skins, row 2 covers indexes 6, 7 and 8: the first cell shows entry 6
        // and the other two are hidden. A negative row wraps to a huge index here, which is why
        // shown tests row as well.
        const std::size_t index = static_cast<std::size_t>(row) * cells + i;
        const bool shown = row >= 0 && index < catalogue.size();
        cell->Owner().SetActive(shown);
        if (shown) cell->SetInfo(catalogue[index]);
    }
}
