/*
 * Fills the store's rows from their StoreInfo and passes a tap on to the purchase service. Init
 * keeps the first table row as _config and paints the view from it; the click handlers do nothing
 * while _config is null. The base Awake binds the button to the virtual ClickButton, so a row kind
 * changes what a tap does by overriding that method alone. A gold row sells nothing itself and
 * shares its table rows out to cells with their own buy buttons.
 */
#include "game/meta/store/StoreItemInBoard.h"

#include "game/meta/rewards/Global.h"
#include "game/meta/store/StorePrice.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/resources/ResMgr.h"

namespace {

void StoreIcon(MImage* image, const cfgStores& row) {
    if (image) ResMgr::LoadAssetSprite(*image, "Sprites/Store/" + row.iconTemplate);
}

} // namespace

void StoreItemInBoard::Awake() {
    if (MButton* button = clickButton.Get()) button->AddClick(MButton::VoidDelegate(this, &StoreItemInBoard::ClickButton));
}

void StoreItemInBoard::Init(const StoreInfo& info) { Info = info; }

void StoreItemInBoard::ClickButton(MButton&) {}

void StoreBigItem::Init(const StoreInfo& info) {
    Info = info;
    // Points at the table row itself, which must outlive this view. A reused view gets a new value
    // here, null for an empty list, so a tap cannot buy the product shown before.
    _config = info.Configs.empty() ? nullptr : info.Configs.front();
    if (!_config) return;
    if (MText* t = nameTex.Get()) t->SetBy(_config->name);
    StoreIcon(iconImg.Get(), *_config);
    StorePrice::Apply(*_config, clickButton.Get(), priceTex.Get());
    _SetRewardProp();
}

void StoreBigItem::_SetRewardProp() {
    // A bundle without items shows no cells rather than failing.
    const StringExtend::IntTable rows = StorePrice::Rewards(*_config);
    for (std::size_t k = 0; k < propItems.size(); ++k) {
        PropItem* cell = propItems[k].Get();
        if (!cell) continue;
        // Cells and rewards pair by index: with four cells and two rewards, cells 0 and 1 show
        // while 2 and 3 are hidden; a fifth reward would have no cell.
        const bool shown = k < rows.size();
        cell->Owner().SetActive(shown);
        if (shown) cell->SetInfo(rows[k][0], rows[k][1]);
    }
}

void StoreBigItem::ClickButton(MButton&) {
    if (_config) InternalPurchaseMgr::Buy(_config);
}

void StoreAdItem::Init(const StoreInfo& info) {
    Info = info;
    _config = info.Configs.empty() ? nullptr : info.Configs.front();
    if (!_config) return;
    if (MText* t = nameTex.Get()) t->SetBy(_config->name);
    // The picture is the AdFree prop's; the table's iconTemplate is not read here.
    if (MImage* image = iconImg.Get()) image->SetSprite(Global::GetPropSprite(PropID::AdFree));
    StorePrice::Apply(*_config, clickButton.Get(), priceTex.Get());
}

void StoreAdItem::ClickButton(MButton&) {
    if (!_config) return;
    InternalPurchaseMgr::Buy(_config);
    LogEvent::I().Ads_NoAdsOpen("Shop");
}

void StoreGoldItem::Awake() {
    if (MButton* button = buyButton.Get()) button->AddClick(MButton::VoidDelegate(this, &StoreGoldItem::_ClickBuy));
}

void StoreGoldItem::Init(const cfgStores& config) {
    // Keeps the address, so the table row must outlive the cell.
    _config = &config;
    StoreIcon(iconImg.Get(), config);
    StorePrice::Apply(config, buyButton.Get(), priceTex.Get());
    const StringExtend::IntTable rows = StorePrice::Rewards(config);
    if (!rows.empty())
        if (MText* t = numberTex.Get()) t->SetText(Global::GetPropCountInfo(static_cast<PropID>(rows[0][0]), rows[0][1]));
}

void StoreGoldItem::_ClickBuy(MButton&) {
    if (_config) InternalPurchaseMgr::Buy(_config);
}

void StoreGoldRoot::Init(const StoreInfo& info) {
    Info = info;
    if (info.Configs.empty()) return;
    for (std::size_t k = 0; k < items.size(); ++k) {
        StoreGoldItem* item = items[k].Get();
        if (!item) continue;
        // Switched both ways, since a view that showed one product may be reused for a row of
        // three.
        const bool shown = k < info.Configs.size();
        item->Owner().SetActive(shown);
        if (shown) item->Init(*info.Configs[k]);
    }
}

void StorePropItem::Init(const StoreInfo& info) {
    Info = info;
    _config = info.Configs.empty() ? nullptr : info.Configs.front();
    if (!_config) return;
    StorePrice::Apply(*_config, clickButton.Get(), priceTex.Get());
    const StringExtend::IntTable rows = StorePrice::Rewards(*_config);
    if (rows.empty()) return;
    const auto item = static_cast<PropID>(rows[0][0]);
    if (MImage* image = iconImg.Get()) image->SetSprite(Global::GetPropSprite(item));
    if (MText* t = numberTex.Get()) t->SetText(Global::GetPropCountInfo(item, rows[0][1]));
}

void StorePropItem::ClickButton(MButton&) {
    if (_config) InternalPurchaseMgr::Buy(_config);
}

// Replaces the base Awake without calling it, so no click handler is bound to this button.
void StoreRestoreItem::Awake() {
    // Restoring is an Apple-store matter: the row stays, its button does not.
    if (MButton* button = clickButton.Get()) button->Owner().SetActive(false);
}
