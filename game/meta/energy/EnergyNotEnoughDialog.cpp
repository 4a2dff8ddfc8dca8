/*
 * Handles the buttons of the energy shop dialog and reports through one callback whether energy
 * was bought. Gold and video purchases add the points to the bag first and then close through
 * CloseWith(true), while the close button uses CloseWith(false). The gold path goes through
 * EnergyMgr and its maximum; the video path writes to the bag directly and can finish after the
 * dialog is gone.
 */
#include "game/meta/energy/EnergyNotEnoughDialog.h"

#include "game/core/config/base_const.h"
#include "game/core/util/ActionExtend.h"
#include "game/meta/energy/EnergyMgr.h"
#include "game/player/DB.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/frame/ToastDialog.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"

#include <string>

EnergyNotEnoughDialog* EnergyNotEnoughDialog::Create() {
    EnergyNotEnoughDialog* dialog = UIMgr::AddSuperNode<EnergyNotEnoughDialog>(TemplatePath);
    if (!dialog) return nullptr;
    dialog->Init(PropID::Energy, base_const::EnergyGoldBuyData);
    dialog->InitDirectPurchase();
    return dialog;
}

void EnergyNotEnoughDialog::Start() { OpenSelf(); }

// The callback is copied into the closing action, so running it does not depend on the dialog's
// own field still being there.
void EnergyNotEnoughDialog::CloseWith(bool bought) {
    OnClose([callback = _closeCallback, bought] {
        if (callback) ActionExtend::InvokeSafe(callback, bought);
    });
}

void EnergyNotEnoughDialog::ClickClose(MButton&) {
    if (!CanAct()) return;
    CloseWith(false);
}

void EnergyNotEnoughDialog::ClickGold(MButton&) {
    if (!CanAct() || !DB::Bag) return;
    // GoldData holds the price first and the points it buys second.
    const std::int32_t price = GoldData[0];
    if (DB::Bag->GetProp(PropID::Money) < price) return;
    // Points over the maximum would be cut off after the gold was taken.
    if (std::int64_t{EnergyMgr::I().GetEnergy()} + GoldData[1] > base_const::MaxEnergy) {
        ToastDialog::CreateOnly(FullTipKey);
        return;
    }
    DB::Bag->Modify(PropID::Money, -price, true, "BuyEnergy");
    EnergyMgr::I().ModifyEnergy(GoldData[1], true, "GoldBuy");
    CloseWith(true);
}

void EnergyNotEnoughDialog::ClickAds(MButton&) {
    if (!CanAct()) return;
    // Set before the video is requested, so a callback that runs at once still clears it
    // afterwards.
    _waitingVideo = true;
    const pk::Ref<EnergyNotEnoughDialog> self(this);
    const std::int32_t count = WatchAdsGetNumber;
    AdManager::I().ShowRewardedVideo(
        [self, count](const std::string& status) {
            EnergyNotEnoughDialog* dialog = self.Get();
            // Cleared for every status, before the success test, so a failed or skipped video does
            // not leave the dialog waiting.
            if (dialog) dialog->_waitingVideo = false;
            if (status != AdManager::Succ) return;
            // Straight into the bag: a video may lift energy past the maximum.
            // It pays even when the dialog is gone by now.
            if (DB::Bag) DB::Bag->Modify(PropID::Energy, count, true, "AdsBuy");
            // The dialog may have begun to close during the video; it must not be closed a second
            // time.
            if (dialog && !dialog->IsClosing() && !dialog->IsDisposed()) dialog->CloseWith(true);
        },
        AdRewardPlace::AdEnergy);
}

void EnergyNotEnoughDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        auto& dialog = top.AddComponent<EnergyNotEnoughDialog>();
        BuildTemplate(top, dialog, "EnergyTitle");
    });
}
