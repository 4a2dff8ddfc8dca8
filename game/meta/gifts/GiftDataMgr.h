#pragma once

#include "game/core/config/cfgGift.h"
#include "game/core/config/cfgGiftStalls.h"
#include "game/core/config/cfgStores.h"
#include "game/core/events/EventMgr.h"
#include "game/core/patterns/Singleton.h"
#include "game/player/GiftData.h"
#include "game/player/GiftTriggerType.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which gift packs sit in the home screen's gift slots, which one pops once
// per run, and the bookkeeping of a bought gift. Lives for the whole run.
//
// Rows are pointers into ConfigManager's tables: valid until they are reloaded.
class GiftDataMgr : public Singleton<GiftDataMgr> {
public:
    static constexpr std::string_view RecallEvent = "Recall_Gift_Open";

    GiftDataMgr();
    ~GiftDataMgr();

    // The gifts shown on the buttons, in slot-filling order.
    std::vector<const cfgGift*> buttonShowGifts;
    // The shown gifts that may still pop automatically.
    std::vector<const cfgGift*> popGifts;
    // The automatic pop of this run is still unused.
    bool isShowPopGift = true;

    // Keeps the recorded slots that are still good, frees the others and,
    // before the run's pop, fills free slots by the types' quotas.
    void GetTriggerMain();
    // The run's one automatic pop; false when it was used or nothing shows.
    bool TryPopGift();

    static const cfgStores* GetStoreCfgByIndex(std::int32_t storeIndex);
    static const cfgStores* GetStoreCfg(const cfgGift& cfg);
    static const cfgGift* GetGiftCfgById(std::int32_t id);
    static const cfgGiftStalls* GetGiftStallsCfgByStallsAndType(std::int32_t stalls, GiftTriggerType type);
    static std::vector<const cfgGift*> GetGiftCfgByStallsAndType(std::int32_t stalls, GiftTriggerType type);
    static std::vector<const cfgGift*> GetGiftCfgByType(GiftTriggerType type);
    static std::vector<std::int32_t> GetAllGiftCfgIdsByType(GiftTriggerType type);
    // The gift's store indexes; empty when the list does not read.
    static std::vector<std::int32_t> StoreIndexes(const cfgGift& cfg);
    // Every store index of the gift names a store row (a gift that cannot
    // be shown is never offered).
    static bool HasStoreRows(const cfgGift& cfg);

    static bool IsValidTime(const cfgGift& cfg);
    static bool JudgeConfigCondition(std::string_view conditionStr, bool bIsRecord);
    static bool JudgeButtonGiftData(const cfgGift& cfg, const std::optional<UserData::GiftData>& data);
    bool CheckButtonGiftAllConditions(const cfgGift& cfg);

    // The price text cut before its first digit: {prefix, number}.
    static std::array<std::string, 2> MoneySplit(std::string_view str);
    // The prefix, then the number (read in the C locale; 0 when it does not
    // read) times sale with two decimals.
    static std::string MoneyStrSale(std::string_view str, float sale);

    // A purchase of storeCfg: completes a shown single gift, or records the
    // tier of a multi-tier gift (completing it with its last tier).
    void DealBuyGift(const cfgStores& storeCfg);
    void CheckUpStallsDirectly(const cfgStores& storeCfg);

    // Pops the next gift of type at once (the store must be initialised);
    // callback(noBuy) runs when its dialog closes, or at once with true when
    // nothing pops.
    bool TryPopGiftImmediately(GiftTriggerType type, std::function<void(bool)> callback);
    // The gift TryPopGiftImmediately would pop, without opening it.
    bool GetGiftCfg(GiftTriggerType type, const cfgGift*& gift, const cfgStores*& storeCfg);
    const cfgGift* GetShowGiftInMainScene() const;
    void ResetShowPopStatus(bool value) { isShowPopGift = value; }
    void PrintAllGiftsPrice() const;

private:
    void RefreshHomeGiftDataByRecord();
    void RefreshButtonShowGiftCfgs(GiftTriggerType type, int nShowCount, bool bIsNotLoop);
    bool CanAddButtonShowCfg(const cfgGift& cfg, GiftTriggerType type, int position);
    int GetContainsCount(GiftTriggerType type) const;
    int GetShowButtonFreeIndex() const;
    void ResetRandomGiftData();
    void ResetShowGiftButtonData(std::int32_t giftId);
    void CompleteGift(const cfgGift& cfg, const cfgStores& storeCfg);
    static bool JudgeIAPIsInitSuccess(const cfgGift& cfg);
    static bool JudgeImmediatelyGiftData(const cfgGift& cfg, const UserData::GiftData& data);
    bool FindImmediately(GiftTriggerType type, const cfgGift*& gift, int& position);
    static bool OpenGift(const cfgGift& cfg, const UserData::GiftData& data, std::function<void(bool)> onClose);
    static void SendRecall(const cfgGift& cfg);

    EventMgr::Token _buyToken{};
};
