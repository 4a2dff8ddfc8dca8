/*
 * Offers the store's remove-ads product, either through Create or as a popup that
 * CheckRemoveAdGiftDialog limits by number and by time. FindRow picks the product, Create loads
 * the dialog and Init fills in rewards and prices. A buy click puts up the waiting dialog and
 * hands the row to IAPManager; the outcome returns as an event, where IsMine filters out other
 * products. Success closes this dialog, while failure takes away the waiting dialog and leaves the
 * offer open.
 */
#include "game/meta/store/RemoveAdDialog.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "game/core/events/EventMgr.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/meta/gifts/GiftDataMgr.h"
#include "game/meta/store/StorePrice.h"
#include "game/player/DB.h"
#include "game/player/PropID.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

#include <charconv>
#include <string>

namespace {

constexpr float kBusySeconds = 30;
constexpr float kFewRowsHeight = 150;
constexpr float kManyRowsHeight = 260;
constexpr std::size_t kFewRows = 4;

// The number part of a localised price read in the C locale, whole; an
// unreadable one has no old price to show.
bool ReadablePrice(std::string_view price) {
    const std::string number = IAPManager::MoneySplit(price).second;
    if (number.empty()) return false;
    double value = 0;
    // The whole number part has to be consumed: "4.99" passes, while "4,99" stops at the comma and
    // counts as unreadable.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() && end == number.data() + number.size();
}

} // namespace

const cfgStores* RemoveAdDialog::FindRow() {
    const auto rows = InternalPurchaseMgr::GetCfgs(GiftType::Ads);
    if (rows.empty()) {
        pk::Log::Error(std::string(NotFound));
        return nullptr;
    }
    // Several rows are logged as an error but do not stop the offer; the first one is used.
    if (rows.size() > 1)
        pk::Log::Error("RemoveAdDialog: " + std::to_string(rows.size()) + " store rows of kind Ads; row " +
                       std::to_string(rows.front()->index) + " is offered");
    return rows.front();
}

void RemoveAdDialog::CheckRemoveAdGiftDialog() {
    if (!DB::User || !DB::Other || DB::User->AdFree()) return;
    // With a NoAdPopCount of 3, the third popup brings the count to 3 and the next check ends
    // here.
    if (DB::Other->NoAdPopNumbers() >= base_const::NoAdPopCount) return;
    const std::int64_t now = DateTimeExtend::TotalSeconds(pk::Clock::Current().LocalDate());
    if (now - DB::Other->NoAdPopTime() < base_const::NoAdPopCd) return;
    // Looked up after the limits, so a missing row is logged only when a popup is due, and before
    // the counters, so it does not use one up.
    const cfgStores* row = FindRow();
    if (!row) return;
    // Count and time are stored before Create, so a dialog that fails to load still counts as
    // shown.
    DB::Other->NoAdPopNumbers(DB::Other->NoAdPopNumbers() + 1);
    DB::Other->NoAdPopTime(now);
    LogEvent::I().Ads_NoAdsOpen("Auto");
    Create(*row);
}

RemoveAdDialog* RemoveAdDialog::Create(const cfgStores& config) {
    RemoveAdDialog* dialog = UIMgr::AddSuperNode<RemoveAdDialog>(TemplatePath);
    if (dialog) dialog->Init(config);
    return dialog;
}

// AdManager decides when the check runs; this only hands it the function.
void RemoveAdDialog::InstallSeam() { AdManager::SetRemoveAdCheck(&RemoveAdDialog::CheckRemoveAdGiftDialog); }

void RemoveAdDialog::Awake() {
    DialogBase::Awake();
    if (MButton* b = btnClose.Get()) b->AddClick(MButton::VoidDelegate(this, &RemoveAdDialog::OnClickClose));
    if (MButton* b = btnBuy.Get()) b->AddClick(MButton::VoidDelegate(this, &RemoveAdDialog::OnClickBuy));
    EventMgr::On(InternalPurchaseMgr::BuySuccessEventKey, this, &RemoveAdDialog::IAPBuySuccess);
    EventMgr::On(InternalPurchaseMgr::BuyFailEventKey, this, &RemoveAdDialog::IAPBuyFailed);
}

void RemoveAdDialog::Start() { OpenSelf(); }

void RemoveAdDialog::OnDestroy() {
    DialogBase::OnDestroy();
    EventMgr::Off(InternalPurchaseMgr::BuySuccessEventKey, this, &RemoveAdDialog::IAPBuySuccess);
    EventMgr::Off(InternalPurchaseMgr::BuyFailEventKey, this, &RemoveAdDialog::IAPBuyFailed);
}

void RemoveAdDialog::Init(const cfgStores& cfgStoreCfg) {
    _cfgStoreConfig = &cfgStoreCfg;
    const StringExtend::IntTable rows = StorePrice::Rewards(cfgStoreCfg);
    // With 0 or 1 rewards the template's height stays. 2 to 4 rows give 150 and 5 or more give
    // 260; the width is kept.
    if (rows.size() >= 2)
        if (GridLayoutCenter* grid = pGridLayout.Get())
            if (pk::SceneObject* parent = grid->Owner().Parent()) {
                auto& rect = pk::RectTransform::Of(*parent);
                rect.SetSizeDelta({rect.SizeDelta().x, rows.size() <= kFewRows ? kFewRowsHeight : kManyRowsHeight});
            }
    // Takes the first Money row and stops, so a second one would be neither shown nor added. A
    // count of 500 reads "X500".
    for (const auto& row : rows)
        if (row[0] == static_cast<int>(PropID::Money)) {
            if (MText* t = textRewardMoney.Get()) t->SetText("X" + std::to_string(row[1]));
            break;
        }
    RefreshPrice();
    EventMgr::Emit(RemoveAdEntranceCheck);
}

void RemoveAdDialog::RefreshPrice() {
    if (!_cfgStoreConfig) return;
    const cfgStores& row = *_cfgStoreConfig;
    StorePrice::Apply(row, btnBuy.Get(), textPrice.Get());
    MText* old = textOldPrice.Get();
    // The old price's parent is switched rather than the text, so the whole line disappears with
    // it. A discount of 0 also means there is no old price to show.
    pk::SceneObject* line = old ? old->Owner().Parent() : nullptr;
    if (!line) return;
    // A price the store wrote in a form we cannot read gets no old price,
    // rather than a made-up "0.00".
    const bool shown = !row.price.empty() && row.discount != 0 && ReadablePrice(row.price);
    line->SetActive(shown);
    if (shown) old->SetText(GiftDataMgr::MoneyStrSale(row.price, static_cast<float>(row.discount)));
}

void RemoveAdDialog::OnClickClose(MButton&) {
    if (IsClosing() || IsDisposed()) return;
    CloseSelf();
}

void RemoveAdDialog::OnClickBuy(MButton&) {
    if (IsClosing() || IsDisposed() || !_cfgStoreConfig) return;
    // Opened before Buy, so a failure event raised during the call finds it there to close. When
    // Buy returns false the purchase did not start, and it is closed at once.
    WaitingDialog::Open(kBusySeconds, 0, [] {}, false);
    if (!IAPManager::I().Buy(*_cfgStoreConfig)) WaitingDialog::Close();
}

bool RemoveAdDialog::IsMine(const cfgStores* cfg) const {
    // Matched by product id: the table may have been reloaded since the
    // offer was made, so the row object need not be the same.
    return cfg && _cfgStoreConfig && cfg->id == _cfgStoreConfig->id;
}

void RemoveAdDialog::IAPBuySuccess(const cfgStores* cfg) {
    if (!IsMine(cfg) || IsClosing() || IsDisposed()) return;
    CloseSelf();
}

void RemoveAdDialog::IAPBuyFailed(const cfgStores* cfg) {
    // Has no closing check, unlike the success handler: the waiting dialog must go even if this
    // dialog is already on its way out.
    if (IsMine(cfg)) WaitingDialog::Close();
}
