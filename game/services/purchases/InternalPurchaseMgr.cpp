#include "game/services/purchases/InternalPurchaseMgr.h"

#include "game/core/config/ConfigChecks.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/core/util/StringExtend.h"
#include "game/meta/rewards/RewardUnifyDialog.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/purchases/PurchaseLedger.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/engine/Clock.h"
#include "platform/engine/FaultPoint.h"
#include "platform/engine/Log.h"

#include <cstdint>
#include <map>
#include <string>

using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

namespace {

// In the item-list format of the store rows: prop id 30, count 1. It replaces the items of an
// AdsGift row for a player who is already ad-free.
constexpr std::string_view AdFreeItem = "30,1";

// The row's reward list; only the remove-ads item for a gift of it that is owned already.
std::string RewardText(const cfgStores& row) {
    if (static_cast<GiftType>(row.gType) == GiftType::AdsGift && DB::User && DB::User->AdFree()) return std::string(AdFreeItem);
    return row.item;
}

// Rows of item and count; false (logged, naming the row) for a list the
// table's own check refuses (ConfigChecks::RewardListFault).
bool ReadRewards(const cfgStores& row, const std::string& item, StringExtend::IntTable& rewards) {
    const auto fault = ConfigChecks::RewardListFault(item, rewards, true);
    if (fault)
        pk::Log::Error("cfgStores row " + std::to_string(row.index) + " (" + row.id + "): item \"" + item + "\": " + *fault +
                       "; the purchase is left unconfirmed");
    return !fault;
}

std::string PlaceOf(const cfgStores& row) { return EnumExtend::Name(static_cast<GiftType>(row.gType)); }

// The facade's own form of the click and buy events, sent beside the listener's.
void SendCommodityEvent(std::string name, const std::string& productId) {
    LogEvent::I().Track(std::move(name)).Add("Commodity_ID", productId).Add("Commodity_State", "Normal").IsNew().Send(false);
}

// Whole days between the two dates: a last purchase on 3 March seen from 10 March gives 604800
// seconds, or 7.
std::int64_t DaysFrom(const std::string& lastDay, const pk::DateTime& today) {
    const pk::DateTime last = DateTimeExtend::ParseFull(today, lastDay);
    const std::int64_t seconds = DateTimeExtend::TotalSeconds(today) - DateTimeExtend::TotalSeconds(last);
    return seconds / DateTimeExtend::SecondsPerDay;
}

} // namespace

void InternalPurchaseMgr::Init() {
    IAPManager& listener = IAPManager::I();
    // The callbacks must be in place before listener.Init, which reports failure within the call
    // when there is no purchase service.
    listener.OnInitCallback = &InternalPurchaseMgr::_InitCallBack;
    listener.OnBuyCallback = &InternalPurchaseMgr::_BuyCallBack;
    std::vector<ProductInfo> infos;
    for (const cfgStores& row : ConfigManager::cfgStores) infos.push_back({row.id, row.productType});
    listener.Init(std::move(infos));
}

bool InternalPurchaseMgr::Buy(const cfgStores* config) {
    if (!config) return false;
    const std::string id = IAPManager::ProductId(config->id);
    SendCommodityEvent("Shopping_Commodity_Click", id);
    const bool started = OnlyBuy(config);
    if (started) SendCommodityEvent("Shopping_Commodity_Buy", id);
    return started;
}

bool InternalPurchaseMgr::OnlyBuy(const cfgStores* config) {
    if (!config) return false;
    // Opened before the purchase starts because the answer closes it, and an answer arriving
    // within Buy would otherwise come before the dialog. When nothing started no answer will
    // follow, so it is closed here.
    WaitingDialog::Open(WaitSeconds, WaitShowSeconds);
    const bool started = IAPManager::I().Buy(*config);
    if (!started) WaitingDialog::Close();
    return started;
}

// The pointers lead into ConfigManager::cfgStores and hold only as long as that table is not
// reloaded or resized.
std::vector<const cfgStores*> InternalPurchaseMgr::GetCfgs(GiftType type) {
    std::vector<const cfgStores*> rows;
    for (const cfgStores& row : ConfigManager::cfgStores)
        if (row.gType == static_cast<std::int32_t>(type)) rows.push_back(&row);
    return rows;
}

// Rows come grouped in the order of types; a type listed twice gives its rows twice.
std::vector<const cfgStores*> InternalPurchaseMgr::GetCfgs(const std::vector<GiftType>& types) {
    std::vector<const cfgStores*> rows;
    for (GiftType type : types) {
        const auto some = GetCfgs(type);
        rows.insert(rows.end(), some.begin(), some.end());
    }
    return rows;
}

const cfgStores* InternalPurchaseMgr::FindByProductId(std::string_view productId) {
    for (const cfgStores& row : ConfigManager::cfgStores)
        if (IAPManager::ProductId(row.id) == productId) return &row;
    return nullptr;
}

void InternalPurchaseMgr::_InitCallBack(bool success, const std::vector<pk::StoreProduct>& products,
                                        const std::string&) {
    if (!success) return;
    for (const pk::StoreProduct& product : products) {
        // Without a price text from the store the row keeps the price it had.
        if (product.localizedPriceString.empty()) continue;
        // The first row of a product id takes its price, as it takes its grants.
        for (cfgStores& row : ConfigManager::cfgStores)
            if (IAPManager::ProductId(row.id) == product.id) {
                row.price = product.localizedPriceString;
                break;
            }
    }
    // Sent after the whole loop, so listeners find the new prices in place.
    EventMgr::Emit(InitFinishedEventKey);
}

bool InternalPurchaseMgr::_BuyCallBack(bool isSuccess, const pk::StoreProduct& product, const std::string& err) {
    WaitingDialog::Close();
    const cfgStores* row = FindByProductId(product.id);
    if (!row) {
        // Kept open with the store: a later table may know it, and nothing is lost.
        pk::Log::Error("InternalPurchaseMgr: a purchase answer for \"" + product.id +
                       "\", which no store row names; left unconfirmed");
        return false;
    }
    if (!isSuccess) {
        pk::Log::Info("InternalPurchaseMgr: the purchase of \"" + product.id + "\" failed: " + err);
        EventMgr::Emit(BuyFailEventKey, row);
        return false;
    }
    const std::string item = RewardText(*row);
    StringExtend::IntTable rewards;
    if (!ReadRewards(*row, item, rewards)) {
        // Confirming it would take the player's money for nothing: it stays
        // open with the store, so a mended table can still grant it.
        EventMgr::Emit(BuyFailEventKey, row);
        return false;
    }
    return _DealData(product, *row, item, rewards);
}

bool InternalPurchaseMgr::_DealData(const pk::StoreProduct& product, const cfgStores& row, const std::string& item,
                                    const StringExtend::IntTable& rows) {
    const pk::DateTime now = pk::Clock::Current().LocalDate();
    const pk::DateTime today = DateTimeExtend::Make(now.year, now.month, now.day);
    std::int64_t repeatTime = 0;
    std::int32_t buyNum = 0;
    std::string buyInterval = DateTimeExtend::ToStringFull(today);
    float payTotal = 0;
    bool committed = false;
    bool rolledBack = false;
    {
        // The grant, its ledger entry and the statistics are one batch of the
        // store: a process that dies before the commit leaves none of them, so
        // the store delivers the purchase again and it is granted once.
        auto batch = Store::Batch();
        if (DB::User && !DB::User->PaidUser()) {
            DB::User->PaidUser(true);
            DB::User->FirstConsumeLv(DB::User->MaxLv());
        }
        const std::string place = PlaceOf(row);
        for (const auto& entry : rows) {
            UserData::GrantItem(static_cast<PropID>(entry[0]), entry[1], place);
            pk::FaultPoint::Reach(FaultItemGranted);
        }
        pk::FaultPoint::Reach(FaultGranted);
        const bool recorded = PurchaseLedger::Add(product.transactionID);
        if (DB::Track) {
            repeatTime = DaysFrom(DB::Track->BuyInterval(), today);
            DB::Track->BuyInterval(buyInterval);
            DB::Track->BuyNum(buyNum = DB::Track->BuyNum() + 1);
        }
        if (DB::User) DB::User->PayTotalMoney(payTotal = DB::User->PayTotalMoney() + row.usd);
        pk::FaultPoint::Reach(FaultRecorded);
        // A store that cannot batch has written each value on its own already.
        const bool began = batch.Began();
        committed = recorded && (!began || batch.Commit());
        rolledBack = began && !committed;
    }
    if (!committed)
        pk::Log::Error("InternalPurchaseMgr: the grant of " + product.transactionID +
                       " did not reach the store; the purchase stays open");
    if (rolledBack) {
        // The models still hold the grant the store dropped: a later write of
        // a field would save it, and the purchase, delivered again, would
        // grant it a second time. The screens show the store's counts again.
        std::map<PropID, std::int32_t> shown;
        for (const auto& entry : rows)
            if (DB::Bag) shown.emplace(static_cast<PropID>(entry[0]), DB::Bag->GetProp(static_cast<PropID>(entry[0])));
        DB::ReloadLocalData();
        for (const auto& [id, granted] : shown)
            if (DB::Bag->GetProp(id) != granted) DB::Bag->ModifyShow(id, granted);
        EventMgr::Emit(BuyFailEventKey, &row);
        return false;
    }

    // On disk before the store hears the purchase is done: a crash in between
    // delivers it again, and the ledger keeps it from being granted twice.
    const bool saved = committed && Store::Save();
    if (committed && !saved)
        pk::Log::Error("InternalPurchaseMgr: the grant of " + product.transactionID + " was not flushed");

    if (!rows.empty()) _Reward(row, item);

    const std::string productId = IAPManager::ProductId(row.id);
    LogEvent::I()
        .Track("Shopping_Commodity_Reward")
        .Add("Commodity_ID", productId)
        .GameType()
        .Add("RepeatTime", repeatTime)
        .Add("BuyNum", buyNum)
        .Add("CommodityItem", item)
        .Add("Dill_ID", product.transactionID)
        .CommonAttr()
        .Send(true);
    LogEvent::I().Track("").Add("PayNum", buyNum).Add("PayMoney", payTotal).Add("Last_PayTime", buyInterval).UserSet();
    LogEvent::I().AF_Purchase(row);
    EventMgr::Emit(BuySuccessEventKey, &row);
    return saved;
}

void InternalPurchaseMgr::_Reward(const cfgStores& row, const std::string& item) {
    const auto type = static_cast<GiftType>(row.gType);
    RewardUnifyDialog* dialog = RewardUnifyDialog::Create(std::string_view(item), type == GiftType::Ads || type == GiftType::AdsGift);
    // Without a dialog the player still has the items, and the reporting in _DealData goes on.
    if (!dialog) return;
    // Only a LuckyPrize passes a chest name and its row's iconTemplate as the skin; other kinds
    // pass empty texts.
    const bool chest = type == GiftType::LuckyPrize;
    dialog->SetRewardType(RewardType::Stores, chest ? "OrdinaryChest" : "")
        .SetChestSkin(chest ? row.iconTemplate : "")
        .SetPropSign(PlaceOf(row))
        .ShowGranted();
}
