/*
 * Runs the offer for a gift with one product, from creation to purchase. pop puts the template in
 * the scene and hands over the gift, its record and its product through init; Awake wires the
 * buttons, and Start fills in rewards, icon, price and countdown. The price is written in Start
 * and again when the store reports that it is ready, so it may begin as a dollar amount from the
 * config. Buying, the close button and the end of the countdown all lead to Close, which passes
 * its flag to func_close.
 */
#include "game/meta/gifts/GiftPop.h"

#include "game/core/util/StringExtend.h"
#include "game/meta/gifts/GiftButtonsBox.h"
#include "game/meta/gifts/GiftDataMgr.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/WaitingDialog.h"
#include "game/ui/language/LanguageFormat.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <exception>

namespace {

constexpr float kBusySeconds = 30;

// "${0}" with the table's dollar price, as it reads back.
std::string DollarPrice(const cfgStores& row) {
    return "$" + LanguageFormat::ToText(row.usd);
}

StringExtend::IntTable Rewards(const cfgStores& row) {
    // A reward string that can't be parsed gives an empty table, so the offer still opens, just
    // without cells.
    try {
        return StringExtend::ToInt(std::string_view(row.item));
    } catch (const std::exception&) {
        return {};
    }
}

// The box refreshes (when there is one), then the offer closes.
std::function<void()> RefreshThenClose(pk::Ref<GiftPop> self) {
    // The countdown may finish after the popup is gone, so the callback holds a Ref and looks it
    // up when it runs; the box is refreshed either way.
    return [self] {
        if (GiftButtonsBox* box = GiftButtonsBox::ins.Get()) box->RefreshButton();
        if (GiftPop* pop = self.Get()) pop->Close(true);
    };
}

} // namespace

std::string GiftPop::GetGiftIcon(std::string_view iconPath) {
    if (iconPath.empty()) return {};
    const std::string path = std::string(IconFolder) + std::string(iconPath);
    if (ResMgr::LoadSprite(path)) return path;
    return {};
}

GiftPop* GiftPop::pop(const cfgGift& cfg, const std::optional<UserData::GiftData>& data, const cfgStores* storeCfg) {
    // A gift without a record or without its product has nothing to sell.
    if (!data || !storeCfg) return nullptr;
    // With popTemplate "GiftPopCheap" the path is "Gifts/GiftPopCheap". init must run before
    // Start, which disposes a popup that lacks its configs.
    GiftPop* pop = UIMgr::AddSuperNode<GiftPop>(std::string(Folder) + cfg.popTemplate);
    if (!pop) return nullptr;
    ins = pk::Ref<GiftPop>(pop);
    pop->init(cfg, data, storeCfg);
    return pop;
}

void GiftPop::init(const cfgGift& gift, const std::optional<UserData::GiftData>& record, const cfgStores* row) {
    // Only the record is copied; cfg and storeCfg point at the caller's rows, which must outlive
    // the popup.
    cfg = &gift;
    data = record;
    storeCfg = row;
}

void GiftPop::Awake() {
    DialogBase::Awake();
    if (GiftPopItem* cell = cellItem.Get()) cell->Owner().SetActive(false);
    if (MButton* close = btnClose.Get()) close->AddClick([this](MButton&) { OnClickClose(); });
    if (MButton* buy = btnBuy.Get()) buy->AddClick([this](MButton&) { OnClickBuy(); });
    // The handler captures this, so OnDestroy has to give the token back. An event that comes
    // before init does nothing, since _RefreshPrice returns without storeCfg.
    _initToken = EventMgr::On(InternalPurchaseMgr::InitFinishedEventKey, [this] { _RefreshPrice(); });
}

void GiftPop::Start() {
    if (!cfg || !storeCfg) {
        Dispose();
        return;
    }
    if (MText* title = textTitle.Get()) title->SetBy(storeCfg->name);
    const StringExtend::IntTable rows = Rewards(*storeCfg);
    pk::SceneObject* gridParent = pGridLayout ? pGridLayout->Owner().Parent() : nullptr;
    if (rows.size() >= 2 && tfBg && gridParent) {
        auto& rect = pk::RectTransform::Of(*gridParent);
        // Up to 4 rewards fit one line, matching SetWidth(4) below; 5 need a second. Two lines
        // take 10 (top gap) + 118 + 10 (spacing) + 118 = 256, which fits in 260.
        rect.SetSizeDelta({rect.SizeDelta().x, rows.size() <= 4 ? 150.0f : 260.0f});
    }
    GridLayoutCenter* grid = pGridLayout.Get();
    for (const auto& row : rows) {
        pk::SceneObject* copy = GetEngine().Instantiate(GiftPopItem::TemplatePath);
        GiftPopItem* item = copy ? copy->GetComponent<GiftPopItem>() : nullptr;
        if (!item) break;
        copy->SetActive(true);
        item->Init(row[0], row[1]);
        if (grid) {
            // The grid places each cell by its slot's top-left corner, from its own top.
            auto& rect = pk::RectTransform::Of(*copy);
            rect.SetAnchors({0.5f, 1}, {0.5f, 1});
            rect.SetPivot({0, 1});
            grid->AddItem(rect);
        }
        else
            pk::Destroy(*copy);
    }
    if (grid) grid->SetWidth(4);
    if (pk::Image* icon = imageIcon.Get()) {
        const std::string sprite = GetGiftIcon(cfg->propIcon);
        if (!sprite.empty()) {
            icon->Owner().SetActive(true);
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        }
    }
    _RefreshPrice();
    if (MText* timer = textTimer.Get()) {
        // The holder is two levels above the text: text, plate, holder. A gift with continueTime
        // -1 is untimed, so the holder is hidden and no countdown starts.
        pk::SceneObject* parent = timer->Owner().Parent();
        pk::SceneObject* holder = parent ? parent->Parent() : nullptr;
        const bool timed = cfg->continueTime != -1 && data;
        if (holder) holder->SetActive(timed);
        if (timed) GiftButtonsBox::CDTimer(*timer, data->timer, RefreshThenClose(pk::Ref<GiftPop>(this)));
    }
    // An offer that ended while opening has closed already.
    if (IsClosing()) return;
    OpenSelf();
    LogEvent::I()
        .Track("Gift_Show")
        .CommonAttr()
        .Add("Commodity_ID", IAPManager::ProductId(storeCfg->id))
        .Send(false);
}

void GiftPop::_RefreshPrice() {
    if (!storeCfg) return;
    MButton* buy = btnBuy.Get();
    pk::SceneObject* oldPrice = textOldPrice ? textOldPrice->Owner().Parent() : nullptr;
    // Without a store price the popup shows the config's dollar amount and its buy button is
    // disabled.
    if (storeCfg->price.empty()) {
        if (buy) buy->interactable(false);
        if (MText* price = textPrice.Get()) price->SetText(DollarPrice(*storeCfg));
        if (oldPrice) oldPrice->SetActive(false);
        return;
    }
    if (buy) buy->interactable(true);
    if (MText* price = textPrice.Get()) price->SetText(storeCfg->price);
    if (oldPrice) {
        oldPrice->SetActive(storeCfg->discount != 0);
        if (storeCfg->discount != 0)
            textOldPrice->SetText(GiftDataMgr::MoneyStrSale(storeCfg->price, static_cast<float>(storeCfg->discount)));
    }
}

void GiftPop::OnClickBuy() {
    if (!storeCfg) return;
    const cfgStores& row = *storeCfg;
    const std::string productId = IAPManager::ProductId(row.id);
    LogEvent::I().Ads_Gift_Click(productId, "Activity");
    // From here on only row and productId are used, not the popup's members, as the popup is
    // already closing. The false flag means that buying began, not that it succeeded.
    Close(false);
    WaitingDialog::Open(kBusySeconds, 0, [] {}, false);
    if (IAPManager::I().Buy(row))
        LogEvent::I().Ads_Gift_Buy(productId);
    else
        WaitingDialog::Close();
}

void GiftPop::Close(bool isNoBuy) {
    const pk::Ref<GiftPop> self(this);
    OnClose([self, isNoBuy] {
        if (GiftPop* pop = self.Get(); pop && pop->func_close) pop->func_close(isNoBuy);
    });
}

void GiftPop::OnDestroy() {
    DialogBase::OnDestroy();
    // A newer popup may have taken ins already, so only this popup's own entry is cleared.
    if (ins == pk::Ref<GiftPop>(this)) ins = nullptr;
    if (MText* timer = textTimer.Get(); timer && pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(*timer);
    EventMgr::Off(InternalPurchaseMgr::InitFinishedEventKey, _initToken);
}
