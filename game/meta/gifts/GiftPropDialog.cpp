/*
 * Sells a gift in tiers, with one GiftPropDialogItem row per product. pop creates the dialog and
 * Start fills the rows; each row works out from the saved stalls whether it is bought, open or
 * locked. Buy only starts a purchase: success comes back as an event, and OnBuySuccess then
 * refreshes the rows, or closes the dialog once the bought count reaches the number of products. A
 * tap on a locked tier opens GiftTipsDialog instead.
 */
#include "game/meta/gifts/GiftPropDialog.h"

#include "game/core/util/StringExtend.h"
#include "game/meta/gifts/GiftButtonsBox.h"
#include "game/meta/gifts/GiftDataMgr.h"
#include "game/player/DB.h"
#include "game/player/GiftStalls.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/GiftType.h"
#include "game/services/purchases/IAPManager.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/WaitingDialog.h"
#include "game/ui/language/LanguageFormat.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <exception>

namespace {

constexpr float kBusySeconds = 30;
constexpr float kCellSpacing = 12;

// Besides the GiftPop type, 100 through 123 count, both ends included.
bool IsGiftProduct(const cfgStores& row) {
    return row.gType == static_cast<std::int32_t>(GiftType::GiftPop) || (row.gType >= 100 && row.gType <= 123);
}

} // namespace

// --- one tier ------------------------------------------------------------------------

void GiftPropDialogItem::Init(const cfgGift& cfg, std::int32_t storeIndex) {
    giftCfg = &cfg;
    storeCfg = GiftDataMgr::GetStoreCfgByIndex(storeIndex);
    if (GiftPopItem* cell = cellItem.Get()) cell->Owner().SetActive(false);
    if (MText* price = priceTxt.Get()) {
        if (!storeCfg)
            price->SetText(std::string());
        else
            price->SetText(storeCfg->price.empty() ? "$" + LanguageFormat::ToText(storeCfg->usd) : storeCfg->price);
    }
    UpdateItems();
    // Must come before the button is set, since it decides _open; without a product it leaves
    // _open false.
    UpdateStatus();
    // A tier can be bought once it is open and the store knows its price.
    if (MButton* buy = BtnBuy.Get()) buy->interactable(_open && storeCfg && !storeCfg->price.empty());
}

void GiftPropDialogItem::ClearItems() {
    pk::SceneObject* root = tfItemsRoot.Get();
    if (!root) return;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        pk::SceneObject& child = root->Child(i);
        // Hidden first, so an old cell doesn't show beside the new ones if it is destroyed later.
        // The index loop needs Destroy to leave the child list alone until then; a list that
        // shrank at once would make it skip every second child.
        child.SetActive(false);
        pk::Destroy(child);
    }
}

void GiftPropDialogItem::UpdateItems() {
    ClearItems();
    pk::SceneObject* root = tfItemsRoot.Get();
    if (!root || !storeCfg) return;
    StringExtend::IntTable rows;
    try {
        rows = StringExtend::ToInt(std::string_view(storeCfg->item));
    } catch (const std::exception&) {
        rows.clear();
    }
    // A centred row of cells.
    const float step = GiftPopItem::CellSize.x + kCellSpacing;
    // The step is 110 + 12 = 122, so three cells land on -122, 0 and 122, and a single one on 0.
    // Nothing is subtracted for an empty table, as the unsigned size would wrap.
    const float left = -step * static_cast<float>(rows.size() - (rows.empty() ? 0 : 1)) / 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        pk::SceneObject* copy = GetEngine().Instantiate(GiftPopItem::TemplatePath, root);
        GiftPopItem* item = copy ? copy->GetComponent<GiftPopItem>() : nullptr;
        if (!item) return;
        copy->SetActive(true);
        pk::RectTransform::Of(*copy).SetAnchoredPosition({left + step * static_cast<float>(i), 0});
        item->Init(rows[i][0], rows[i][1]);
    }
}

void GiftPropDialogItem::UpdateStatus() {
    _open = false;
    if (!giftCfg || !storeCfg) return;
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    auto show = [](auto& ref, bool on) {
        if (auto* c = ref.Get()) c->Owner().SetActive(on);
    };
    // With isUnlockAll each tier stands alone: it is open until its index is in the bought list.
    // bIsUnlock is left as it was, true by default, so Buy goes straight to the purchase.
    if (giftCfg->isUnlockAll) {
        show(ImageLock, false);
        const std::vector<std::int32_t> bought = stalls.GetGiftBuyData(giftCfg->id);
        const bool isBought = std::ranges::find(bought, storeCfg->index) != bought.end();
        show(ImageBuy, isBought);
        show(BtnBuy, !isBought);
        _open = !isBought;
        return;
    }
    // Here a is the saved unlock count and b this tier's position. With a = 1 and three tiers,
    // position 0 is bought, 1 is open and 2 is locked. A locked tier keeps its buy button visible,
    // so that a tap can bring up the tip.
    const int a = stalls.GetGiftUnlockData(giftCfg->id);
    const std::vector<std::int32_t> indexes = GiftDataMgr::StoreIndexes(*giftCfg);
    const int b = static_cast<int>(std::ranges::find(indexes, storeCfg->index) - indexes.begin());
    show(ImageLock, a < b);
    bIsUnlock = a >= b;
    show(ImageBuy, b < a);
    show(BtnBuy, b >= a);
    _open = a == b;
}

void GiftPropDialogItem::Buy(MButton& btn) {
    if (!storeCfg) return;
    if (!bIsUnlock) {
        if (auto* tips = UIMgr::AddSuperNode<GiftTipsDialog>(GiftTipsDialog::TemplatePath)) tips->Show(btn.Owner());
        return;
    }
    // The waiting dialog may outlast this row, so its callback goes through a Ref.
    const pk::Ref<GiftPropDialogItem> self(this);
    WaitingDialog::Open(kBusySeconds, 0, [self] {
        if (GiftPropDialogItem* item = self.Get(); item && item->stopCloseCallback) item->stopCloseCallback(false);
    });
    // The true goes out before the purchase starts; the matching false comes from the waiting
    // dialog's callback or, if the purchase can't start, from the end of this method.
    if (stopCloseCallback) stopCloseCallback(true);
    const std::string productId = IAPManager::ProductId(storeCfg->id);
    LogEvent::I().Ads_Gift_Click(productId, "Activity");
    if (IAPManager::I().Buy(*storeCfg)) {
        LogEvent::I().Ads_Gift_Buy(productId);
        return;
    }
    WaitingDialog::Close();
    if (stopCloseCallback) stopCloseCallback(false);
}

// --- the dialog ------------------------------------------------------------------------

GiftPropDialog* GiftPropDialog::pop(const cfgGift& cfg, const std::optional<UserData::GiftData>& data) {
    if (!data) return nullptr;
    GiftPropDialog* dialog = UIMgr::AddSuperNode<GiftPropDialog>(TemplatePath);
    if (!dialog) return nullptr;
    ins = pk::Ref<GiftPropDialog>(dialog);
    dialog->init(cfg, data);
    return dialog;
}

void GiftPropDialog::init(const cfgGift& cfg, const std::optional<UserData::GiftData>& record) {
    _cfg = &cfg;
    data = record;
}

void GiftPropDialog::Awake() {
    DialogBase::Awake();
    // Both handlers capture this and must be removed in OnDestroy. If they fire before init,
    // UpdateItems and OnBuySuccess return because _cfg is null.
    _buyToken = EventMgr::On(InternalPurchaseMgr::BuySuccessEventKey, [this](const cfgStores* row) { OnBuySuccess(row); });
    _initToken = EventMgr::On(InternalPurchaseMgr::InitFinishedEventKey, [this] { UpdateItems(); });
}

void GiftPropDialog::Start() {
    if (!_cfg) {
        Dispose();
        return;
    }
    UpdateItems();
    if (MText* timer = textTimer.Get()) {
        const bool timed = _cfg->continueTime != -1 && data;
        // Here the plate right above the text is the holder, one level nearer than in GiftPop; the
        // template is built to match.
        if (pk::SceneObject* holder = timer->Owner().Parent()) holder->SetActive(timed);
        if (timed) {
            const pk::Ref<GiftPropDialog> self(this);
            GiftButtonsBox::CDTimer(*timer, data->timer, [self] {
                if (GiftButtonsBox* box = GiftButtonsBox::ins.Get()) box->RefreshButton();
                if (GiftPropDialog* dialog = self.Get()) dialog->Close(true);
            });
        }
    }
    // An offer that ended while opening has closed already.
    if (IsClosing()) return;
    OpenSelf();
    if (const cfgStores* first = GiftDataMgr::GetStoreCfg(*_cfg))
        LogEvent::I().Track("Gift_Show").CommonAttr().Add("Commodity_ID", IAPManager::ProductId(first->id)).Send(false);
}

void GiftPropDialog::UpdateItems() {
    if (!_cfg) return;
    const std::vector<std::int32_t> indexes = GiftDataMgr::StoreIndexes(*_cfg);
    // Row i shows product i. With two products and three rows, the third row is hidden.
    for (std::size_t i = 0; i < items.size(); ++i) {
        GiftPropDialogItem* item = items[i].Get();
        if (!item) continue;
        const bool used = i < indexes.size();
        item->Owner().SetActive(used);
        if (used) item->Init(*_cfg, indexes[i]);
    }
    if (MText* title = textTitle.Get())
        if (const cfgStores* first = GiftDataMgr::GetStoreCfg(*_cfg)) title->SetBy(first->name);
}

void GiftPropDialog::OnBuySuccess(const cfgStores* cfg) {
    // Products of other types are ignored, and so is a purchase reported while the dialog is
    // closing, which could otherwise close it twice.
    if (!cfg || !_cfg || !IsGiftProduct(*cfg) || IsClosing()) return;
    UserData::GiftStalls& stalls = *DB::GiftStalls;
    // The counts come from the stalls, so the purchase has to be recorded there before this event
    // is raised. With three products, a count of 2 refreshes the rows and 3 closes the dialog.
    const int products = static_cast<int>(GiftDataMgr::StoreIndexes(*_cfg).size());
    int bought = 0;
    if (_cfg->isUnlockAll) {
        if (!stalls.HasGiftBuyData(_cfg->id)) {
            UpdateItems();
            return;
        }
        bought = static_cast<int>(stalls.GetGiftBuyData(_cfg->id).size());
    } else {
        bought = stalls.GetGiftUnlockData(_cfg->id);
    }
    if (bought < products)
        UpdateItems();
    else
        Close(false);
}

// isNoBuy is true for the close button and the end of the countdown, and false once every tier is
// bought.
void GiftPropDialog::Close(bool isNoBuy) {
    const pk::Ref<GiftPropDialog> self(this);
    OnClose([self, isNoBuy] {
        if (GiftPropDialog* dialog = self.Get(); dialog && dialog->func_close) dialog->func_close(isNoBuy);
    });
}

void GiftPropDialog::OnDestroy() {
    DialogBase::OnDestroy();
    EventMgr::Off(InternalPurchaseMgr::BuySuccessEventKey, _buyToken);
    EventMgr::Off(InternalPurchaseMgr::InitFinishedEventKey, _initToken);
    if (ins == pk::Ref<GiftPropDialog>(this)) ins = nullptr;
    if (MText* timer = textTimer.Get(); timer && pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(*timer);
}

// --- the tip bubble ----------------------------------------------------------------------

void GiftTipsDialog::Show(pk::SceneObject& tf) {
    pk::Image* bubble = ImageBg.Get();
    if (!bubble) return;
    // The button and the bubble have different parents, so the position goes through world space
    // into the dialog's own space before the bubble is put 60 units lower.
    const pk::Vector3 world = tf.GetTransform().Position();
    const pk::Vector3 local = Owner().GetTransform().InverseTransformPoint(world);
    pk::RectTransform::Of(bubble->Owner()).SetAnchoredPosition({local.x, local.y - BelowButton});
}

void GiftTipsDialog::OnClickClose() { pk::Destroy(Owner()); }
