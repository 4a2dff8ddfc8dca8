#pragma once

#include "game/core/patterns/Singleton.h"
#include "game/meta/store/StoreInfo.h"
#include "game/services/purchases/GiftType.h"

#include <vector>

// Turns the store table into the store list's rows, in the fixed order of
// kinds: bundles, remove-ads (unless owned), gold three to a row, props by
// kind, and the restore row last.
class StoreManager : public Singleton<StoreManager> {
public:
    static constexpr int GoldPerRow = 3;

    std::vector<StoreInfo> GetInfos() const;

    // One row of itemType per table row of the product kind, in table order.
    void _AddInfo(std::vector<StoreInfo>& infos, StoreItemType itemType, GiftType type) const;
    void _AddGoldGift(std::vector<StoreInfo>& infos) const;
    void _AddRestoreItem(std::vector<StoreInfo>& infos) const;
    // The remove-ads rows alone; the list adds them itself.
    void _AddAdGift(std::vector<StoreInfo>& infos) const;
};
