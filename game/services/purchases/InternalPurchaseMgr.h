#pragma once

#include "game/core/config/cfgStores.h"
#include "game/core/util/StringExtend.h"
#include "game/services/purchases/GiftType.h"
#include "platform/device/StoreService.h"

#include <string>
#include <string_view>
#include <vector>

// The game's door to purchases: registers every store row with the service at
// start-up, buys a row behind the busy dialog and turns each answer into
// granted items, purchase statistics, analytics and one string-bus event.
//
// Events (string bus), each with the row as `const cfgStores*`:
//   "BuySuccessCallBack" after a purchase was granted (and saved),
//   "BuyFailCallBack" after a purchase failed;
// and "IAPInitFinishedCallback" with no value once the prices are in.
//
// A grant, its ledger entry and the purchase statistics are committed to the
// preference store together, and flushed, before the service is told the
// purchase is complete and before any dialog opens.
class InternalPurchaseMgr {
public:
    static constexpr std::string_view InitFinishedEventKey = "IAPInitFinishedCallback";
    static constexpr std::string_view BuySuccessEventKey = "BuySuccessCallBack";
    static constexpr std::string_view BuyFailEventKey = "BuyFailCallBack";
    // Seconds the busy dialog waits before its spinner shows, and then before it goes.
    static constexpr float WaitShowSeconds = 1;
    static constexpr float WaitSeconds = 30;
    // Where a test can stop a purchase dead (pk::FaultPoint), all before the
    // grant is committed: after each granted item, after the last one, and
    // after the ledger entry and the statistics.
    static constexpr std::string_view FaultItemGranted = "Purchase.ItemGranted";
    static constexpr std::string_view FaultGranted = "Purchase.Granted";
    static constexpr std::string_view FaultRecorded = "Purchase.Recorded";

    // Start-up, after the tables and the player data: installs the answer
    // handlers and initialises the listener with every store row.
    static void Init();
    // With the facade's analytics; false for a missing row or a purchase that did not start.
    static bool Buy(const cfgStores* config);
    // Behind the busy dialog, which closes at once when the purchase did not start.
    static bool OnlyBuy(const cfgStores* config);

    // The store rows of one kind, in table order; valid until the table is reloaded.
    static std::vector<const cfgStores*> GetCfgs(GiftType type);
    static std::vector<const cfgStores*> GetCfgs(const std::vector<GiftType>& types);
    // The first row whose product id (before "|") is productId; none without one.
    static const cfgStores* FindByProductId(std::string_view productId);

    // The listener's answers.
    static void _InitCallBack(bool success, const std::vector<pk::StoreProduct>& products, const std::string& err);
    // True when the purchase may be confirmed with the service: granted and
    // flushed now, or failed. A product no row names, and a row whose reward
    // list does not read or names an item that cannot be granted, stay open
    // (logged; the latter raises "BuyFailCallBack"), as does a grant the store
    // rolled back (the models read back, "BuyFailCallBack").
    static bool _BuyCallBack(bool isSuccess, const pk::StoreProduct& product, const std::string& err);

private:
    static bool _DealData(const pk::StoreProduct& product, const cfgStores& row, const std::string& item,
                          const StringExtend::IntTable& rows);
    static void _Reward(const cfgStores& row, const std::string& item);
};
