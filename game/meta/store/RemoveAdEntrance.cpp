/*
 * Keeps a remove-ads button in step with the player's state. Start, a finished purchase and the
 * RemoveAdEntranceCheck event all lead to RefreshUI, which destroys the whole object, shows the
 * button's root or hides it. A tap looks up the product row and opens the offer for it.
 */
#include "game/meta/store/RemoveAdEntrance.h"

#include "game/core/config/base_const.h"
#include "game/core/events/EventMgr.h"
#include "game/meta/store/RemoveAdDialog.h"
#include "game/player/DB.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "platform/engine/Engine.h"

void RemoveAdEntrance::Awake() {
    if (MButton* b = noAdsButton.Get()) b->AddClick(MButton::VoidDelegate(this, &RemoveAdEntrance::ClickNoAds));
    EventMgr::On(RemoveAdDialog::RemoveAdEntranceCheck, this, &RemoveAdEntrance::RemoveAdEntranceCheck);
    EventMgr::On(InternalPurchaseMgr::BuySuccessEventKey, this, &RemoveAdEntrance::IAPBuySuccess);
}

void RemoveAdEntrance::Start() { RefreshUI(); }

void RemoveAdEntrance::OnDestroy() {
    // Mirrors the two On calls in Awake, with the same key, object and method, so no event reaches
    // the component once it is gone.
    EventMgr::Off(RemoveAdDialog::RemoveAdEntranceCheck, this, &RemoveAdEntrance::RemoveAdEntranceCheck);
    EventMgr::Off(InternalPurchaseMgr::BuySuccessEventKey, this, &RemoveAdEntrance::IAPBuySuccess);
}

void RemoveAdEntrance::RefreshUI() {
    if (Owner().IsPendingDestroy()) return;
    if (DB::User && DB::User->AdFree()) {
        pk::Destroy(Owner());
        return;
    }
    // While either player record is missing the button stays hidden, until a later refresh finds
    // both.
    const bool shown = DB::User && DB::Track && DB::User->MaxLv() >= base_const::AdFreeUnlockLv &&
                       DB::Track->TotalInterstitialSucNum() > 0;
    if (pk::SceneObject* root = _nodeRoot.Get()) root->SetActive(shown);
}

void RemoveAdEntrance::ClickNoAds(MButton&) {
    const cfgStores* row = RemoveAdDialog::FindRow();
    if (!row) return;
    RemoveAdDialog::Create(*row);
    LogEvent::I().Ads_NoAdsOpen(_logTrackType);
}

void RemoveAdEntrance::IAPBuySuccess(const cfgStores*) { RefreshUI(); }

void RemoveAdEntrance::RemoveAdEntranceCheck() { RefreshUI(); }
