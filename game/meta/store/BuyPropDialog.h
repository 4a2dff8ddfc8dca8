#pragma once

#include "game/core/config/cfgStores.h"
#include "game/player/PropID.h"
#include "game/services/purchases/GiftType.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MImage.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pk {
class SceneObject;
}

// The base of the dialogs that sell more of one item when the player has run
// out: for gold, for a rewarded video, or for money through the store rows of
// the item's product kind (the direct-purchase layer, shown only when there
// are such rows). Any successful store purchase while it is open closes it.
//
// A subclass's creation function loads its template on the super layer, then
// calls Init and InitDirectPurchase; the subclass opens the dialog when it
// starts. The clicks reach the virtual handlers, so a subclass may override them.
class BuyPropDialog : public DialogBase {
public:
    static constexpr pk::Color FromBytes(int r, int g, int b, int a) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr std::string_view TemplatePath = "BuyProp/BuyPropDialog";

    // Set by the template.
    pk::Ref<MText> getValueTex;  // optional: repeats goldGetValueTex
    pk::Ref<MButton> closeButton;
    pk::Ref<MButton> goldButton;
    pk::Ref<MText> goldPriceTex;
    pk::Ref<MText> goldGetValueTex;
    pk::Ref<MButton> adsButton;
    pk::Ref<MText> adsGetValueTex;
    std::vector<pk::Ref<MImage>> iconImages;
    pk::Ref<pk::SceneObject> purchaseLayerObj;  // optional
    // The direct-purchase layer's button and texts (optional): the first store
    // row of the item's kind, its price and its count.
    pk::Ref<MButton> purchaseButton;
    pk::Ref<MText> purchasePriceTex;
    pk::Ref<MText> purchaseGetValueTex;

    PropID PropType = PropID::Money;
    std::array<std::int32_t, 2> GoldData{};  // gold price, count bought for gold
    std::int32_t WatchAdsGetNumber = 0;

    // The count texts' outline per item (8-bit channels, converted here).
    pk::Color hintColor = FromBytes(93, 116, 159, 255);
    pk::Color refreshColor = FromBytes(181, 40, 40, 255);
    pk::Color backColor = FromBytes(113, 64, 0, 255);
    pk::Color addHealthColor = FromBytes(5, 95, 53, 255);

    // goldData: gold price, count bought for gold (a missing value counts 0).
    // An item without a per-video count hides the video button.
    void Init(PropID type, const std::vector<std::int32_t>& goldData);
    void InitDirectPurchase();
    // The count texts' outline in the item's colour; only Hammer and Back have
    // one (std::out_of_range for any other item).
    void UpdateTextColor();

    // The product kind that sells an item.
    static GiftType _GetGiftType(PropID type);
    // The first store row of the item's kind, once InitDirectPurchase found one.
    const cfgStores* DirectPurchaseRow() const { return _directRow; }

    virtual void BuySuccess(const cfgStores* cfg);
    virtual void ClickClose(MButton& button);
    virtual void ClickGold(MButton& button);
    virtual void ClickAds(MButton& button);

    // Builds the dialog's tree on top and wires dialog (a BuyPropDialog or a
    // subclass added to top) to it; titleKey is the language key of the title.
    static void BuildTemplate(pk::SceneObject& top, BuyPropDialog& dialog, std::string_view titleKey);
    // The base's own template at TemplatePath.
    static void RegisterTemplate(pk::TemplateRegistry& templates);

protected:
    void Awake() override;
    void OnDestroy() override;

    // A click may act: the dialog is neither closing nor waiting for a video.
    bool CanAct() const;
    void ClickPurchase(MButton& button);

    bool _waitingVideo = false;

private:
    // The row's price the one way the store writes it; its button is live
    // only once the store has given a localised price.
    void _ShowPrice();
    void _IAPInitSuccess();

    const cfgStores* _directRow = nullptr;
};
