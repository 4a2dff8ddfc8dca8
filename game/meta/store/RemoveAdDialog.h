#pragma once

#include "game/core/config/cfgStores.h"
#include "game/meta/gifts/GiftPopItem.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"
#include "game/ui/controls/GridLayoutCenter.h"

#include <string_view>

// The remove-ads offer: what it gives, its price (the old price beside it
// when the product is on discount) and a buy button. It comes after shown
// interstitials, within its limits, and from the remove-ads buttons; it
// closes when its own product is bought.
class RemoveAdDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "RemoveAdDialog";
    static constexpr std::string_view RemoveAdEntranceCheck = "RemoveAdEntranceCheck";
    static constexpr std::string_view NotFound = "GiftType.Ads gType is 2 not found";

    // Set by the template.
    pk::Ref<GiftPopItem> cellItem;
    pk::Ref<MButton> btnClose;
    pk::Ref<MButton> btnBuy;
    pk::Ref<MText> textPrice;
    pk::Ref<MText> textOldPrice;  // optional
    pk::Ref<MText> textRewardMoney;
    pk::Ref<GridLayoutCenter> pGridLayout;
    const cfgStores* _cfgStoreConfig = nullptr;

    // The automatic offer after a shown interstitial: not once remove-ads is
    // owned, at most NoAdPopCount times ever, NoAdPopCd seconds apart.
    static void CheckRemoveAdGiftDialog();
    // On the super layer, listed and filled; none when the template is missing.
    static RemoveAdDialog* Create(const cfgStores& config);
    // The remove-ads row of the store table; with several, the first (logged);
    // with none, nullptr (logged).
    static const cfgStores* FindRow();
    // The ad manager asks after every interstitial that was shown and closed.
    static void InstallSeam();

    void Init(const cfgStores& cfgStoreCfg);
    void RefreshPrice();

    void OnClickClose(MButton& button);
    void OnClickBuy(MButton& button);
    void IAPBuySuccess(const cfgStores* cfg);
    void IAPBuyFailed(const cfgStores* cfg);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsMine(const cfgStores* cfg) const;
};
