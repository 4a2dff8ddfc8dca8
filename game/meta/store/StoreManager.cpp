/*
 * Builds the store list from the purchase manager's rows. The order of the calls in GetInfos is
 * the order of the rows in the list, and the entries hold pointers to table rows, not copies.
 * Nothing is cached: ownership of remove-ads is read on each call, so a list made earlier keeps
 * its remove-ads row until it is built again.
 */
#include "game/meta/store/StoreManager.h"

#include "game/player/DB.h"
#include "game/services/purchases/InternalPurchaseMgr.h"

std::vector<StoreInfo> StoreManager::GetInfos() const {
    std::vector<StoreInfo> infos;
    _AddInfo(infos, StoreItemType::Big, GiftType::Big);
    // Gifts sold with remove-ads (AdsGift) belong to the offers, not the list.
    if (!(DB::User && DB::User->AdFree())) _AddInfo(infos, StoreItemType::Ad, GiftType::Ads);
    _AddGoldGift(infos);
    for (GiftType type : {GiftType::PropHint, GiftType::PropRefresh, GiftType::PropBack, GiftType::PropAddHealth})
        _AddInfo(infos, StoreItemType::Prop, type);
    _AddRestoreItem(infos);
    return infos;
}

void StoreManager::_AddInfo(std::vector<StoreInfo>& infos, StoreItemType itemType, GiftType type) const {
    for (const cfgStores* row : InternalPurchaseMgr::GetCfgs(type)) infos.push_back({itemType, {row}});
}

void StoreManager::_AddGoldGift(std::vector<StoreInfo>& infos) const {
    const auto rows = InternalPurchaseMgr::GetCfgs(GiftType::PropMoney);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A new row starts at products 0, 3, 6 and so on, so back() is a gold row from the first
        // product on. Seven products give rows of three, three and one.
        if (i % GoldPerRow == 0) infos.push_back({StoreItemType::Money, {}});
        infos.back().Configs.push_back(rows[i]);
    }
}

void StoreManager::_AddRestoreItem(std::vector<StoreInfo>& infos) const { infos.push_back({StoreItemType::Restore, {}}); }

void StoreManager::_AddAdGift(std::vector<StoreInfo>& infos) const { _AddInfo(infos, StoreItemType::Ad, GiftType::Ads); }
