/*
 * Keeps a store list in step with StoreManager. Start, a purchase and the arrival of prices all
 * lead to the same full refresh, which fetches the rows anew and ignores which product was bought.
 */
#include "game/meta/store/BaseStorePanel.h"

#include "game/core/events/EventMgr.h"
#include "game/meta/store/StoreManager.h"
#include "game/services/purchases/InternalPurchaseMgr.h"

void BaseStorePanel::Awake() {
    EventMgr::On(InternalPurchaseMgr::BuySuccessEventKey, this, &BaseStorePanel::_BuySuccess);
    EventMgr::On(InternalPurchaseMgr::InitFinishedEventKey, this, &BaseStorePanel::_IAPInitSuccess);
}

void BaseStorePanel::Start() { _RefreshScroll(); }

// Must mirror Awake key for key, or events would still call a destroyed panel.
void BaseStorePanel::OnDestroy() {
    EventMgr::Off(InternalPurchaseMgr::BuySuccessEventKey, this, &BaseStorePanel::_BuySuccess);
    EventMgr::Off(InternalPurchaseMgr::InitFinishedEventKey, this, &BaseStorePanel::_IAPInitSuccess);
}

void BaseStorePanel::_BuySuccess(const cfgStores*) { _RefreshScroll(); }

void BaseStorePanel::_IAPInitSuccess() { _RefreshScroll(); }

void BaseStorePanel::_RefreshScroll() {
    if (StoreScrollView* list = scrollView.Get()) list->RefreshItems(StoreManager::I().GetInfos());
}
