/*
 * Runs a dialog that offers one item for gold, for a rewarded video or through a store row.
 * BuildTemplate makes the tree and wires the fields, Init fills in the item and its offers, and
 * InitDirectPurchase, which needs the item set by Init, looks up the store row. Gold and video
 * clicks grant the item here and then close the dialog; a store purchase is only started here and
 * comes back as an event. CanAct gates the clicks, so they do nothing while a video is pending or
 * the dialog is closing.
 */
#include "game/meta/store/BuyPropDialog.h"

#include "game/core/config/ads_const.h"
#include "game/core/events/EventMgr.h"
#include "game/core/util/StringExtend.h"
#include "game/meta/rewards/Global.h"
#include "game/meta/store/StorePrice.h"
#include "game/ui/frame/DialogParts.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/services/ads/AdManager.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Shadow.h"

#include <stdexcept>
#include <string>

namespace {

std::string Count(std::int32_t n) { return "x" + std::to_string(n); }

// Does nothing for a missing text or one without an outline, so a template may leave either out.
void SetOutline(MText* text, pk::Color color) {
    if (!text) return;
    if (pk::Outline* outline = text->Owner().GetComponent<pk::Outline>()) outline->SetEffectColor(color);
}

} // namespace

// A button that isn't wired by the time this runs is skipped and gets no handler. The two store
// events are registered with this object, so OnDestroy must remove the same pairs.
void BuyPropDialog::Awake() {
    DialogBase::Awake();
    if (MButton* b = closeButton.Get()) b->AddClick(MButton::VoidDelegate(this, &BuyPropDialog::ClickClose));
    if (MButton* b = goldButton.Get()) b->AddClick(MButton::VoidDelegate(this, &BuyPropDialog::ClickGold));
    if (MButton* b = adsButton.Get()) b->AddClick(MButton::VoidDelegate(this, &BuyPropDialog::ClickAds));
    if (MButton* b = purchaseButton.Get()) b->AddClick(MButton::VoidDelegate(this, &BuyPropDialog::ClickPurchase));
    EventMgr::On(InternalPurchaseMgr::BuySuccessEventKey, this, &BuyPropDialog::BuySuccess);
    EventMgr::On(InternalPurchaseMgr::InitFinishedEventKey, this, &BuyPropDialog::_IAPInitSuccess);
}

void BuyPropDialog::OnDestroy() {
    DialogBase::OnDestroy();
    EventMgr::Off(InternalPurchaseMgr::BuySuccessEventKey, this, &BuyPropDialog::BuySuccess);
    EventMgr::Off(InternalPurchaseMgr::InitFinishedEventKey, this, &BuyPropDialog::_IAPInitSuccess);
}

void BuyPropDialog::Init(PropID type, const std::vector<std::int32_t>& goldData) {
    // Short input is filled with zeros: {100, 3} means 3 items for 100 gold, while {100} becomes
    // {100, 0} and the gold button below is hidden.
    GoldData = {goldData.size() > 0 ? goldData[0] : 0, goldData.size() > 1 ? goldData[1] : 0};
    PropType = type;

    const std::string sprite = Global::GetPropSprite(type);
    for (const pk::Ref<MImage>& icon : iconImages)
        if (MImage* image = icon.Get()) image->SetSprite(sprite);

    if (MButton* b = goldButton.Get()) b->Owner().SetActive(GoldData[1] > 0);
    if (MText* t = goldGetValueTex.Get()) t->SetText(Count(GoldData[1]));
    if (MText* t = goldPriceTex.Get()) t->SetText(std::to_string(GoldData[0]));
    // Has to follow the gold count's own SetText, because it copies the text that is shown there.
    if (MText* t = getValueTex.Get()) t->SetText(goldGetValueTex ? goldGetValueTex->GetText() : Count(GoldData[1]));

    // An item the video table does not list gets no video, rather than no dialog.
    const auto entry = ads_const::PropWatchAdsData.find(static_cast<std::int32_t>(type));
    WatchAdsGetNumber = entry == ads_const::PropWatchAdsData.end() ? 0 : entry->second;
    if (MButton* b = adsButton.Get()) b->Owner().SetActive(WatchAdsGetNumber > 0);
    if (MText* t = adsGetValueTex.Get()) t->SetText(Count(WatchAdsGetNumber));
}

// Hammer is sold under the PropHint kind, which matches its use of hintColor in UpdateTextColor.
// An item without a case of its own is looked up as PropEnergy.
GiftType BuyPropDialog::_GetGiftType(PropID type) {
    switch (type) {
    case PropID::Energy: return GiftType::PropEnergy;
    case PropID::Hammer: return GiftType::PropHint;
    case PropID::Back: return GiftType::PropBack;
    default: return GiftType::PropEnergy;
    }
}

void BuyPropDialog::InitDirectPurchase() {
    pk::SceneObject* layer = purchaseLayerObj.Get();
    if (!layer) return;
    // Only the first row of the kind is offered. With no rows the layer is hidden and _directRow
    // stays null, which makes ClickPurchase and _ShowPrice do nothing.
    const auto rows = InternalPurchaseMgr::GetCfgs(_GetGiftType(PropType));
    _directRow = rows.empty() ? nullptr : rows.front();
    layer->SetActive(_directRow != nullptr);
    if (!_directRow) return;
    _ShowPrice();
    if (MText* t = purchaseGetValueTex.Get()) {
        // Only the first reward of the row is shown: its entry 0 is the item id and its entry 1
        // the count. A row without rewards leaves the text empty.
        const StringExtend::IntTable items = StorePrice::Rewards(*_directRow);
        t->SetText(items.empty() ? std::string() : Global::GetPropCountInfo(static_cast<PropID>(items[0][0]), items[0][1]));
    }
}

// Runs when the row is found and again when the store has finished starting up, so the price is
// filled in whichever comes first. An event that arrives before there is a row changes nothing.
void BuyPropDialog::_ShowPrice() {
    if (_directRow) StorePrice::Apply(*_directRow, purchaseButton.Get(), purchasePriceTex.Get());
}

void BuyPropDialog::_IAPInitSuccess() { _ShowPrice(); }

void BuyPropDialog::UpdateTextColor() {
    pk::Color color;
    switch (PropType) {
    case PropID::Back: color = backColor; break;
    case PropID::Hammer: color = hintColor; break;
    // Thrown before either outline is touched. Energy lands here too, although it has a product
    // kind, so call this only for Back and Hammer.
    default: throw std::out_of_range("BuyPropDialog: no text colour for " + EnumExtend::Name(PropType));
    }
    SetOutline(goldGetValueTex.Get(), color);
    SetOutline(adsGetValueTex.Get(), color);
}

bool BuyPropDialog::CanAct() const { return !_waitingVideo && !IsClosing() && !IsDisposed(); }

// Doesn't look at which row was bought, and doesn't use CanAct either, so a purchase closes the
// dialog even while a video is pending. The check keeps an already closing dialog from being
// closed twice.
void BuyPropDialog::BuySuccess(const cfgStores*) {
    if (IsClosing() || IsDisposed()) return;
    CloseSelf();
}

void BuyPropDialog::ClickClose(MButton&) {
    if (!CanAct()) return;
    CloseSelf();
}

void BuyPropDialog::ClickGold(MButton&) {
    if (!CanAct() || !DB::Bag) return;
    const std::int32_t price = GoldData[0];
    // Exactly the price is enough. With less gold the click has no effect and the dialog stays
    // open.
    if (DB::Bag->GetProp(PropID::Money) < price) return;
    // The gold is taken before the item is given: with 250 held and a price of 100, the bag keeps
    // 150 and then gains GoldData[1] of the item.
    DB::Bag->Modify(PropID::Money, -price, true, "Buy" + EnumExtend::Name(PropType));
    UserData::GrantItem(PropType, GoldData[1], "GoldsBuy");
    CloseSelf();
}

// The ad place is the item's number plus 100, so an item numbered 5 would ask for place 105. A
// video that doesn't end in Succ grants nothing and leaves the dialog open with its buttons
// working again.
void BuyPropDialog::ClickAds(MButton&) {
    if (!CanAct()) return;
    // Set before the video is asked for, so that a callback arriving at once would still be the
    // last to write the flag.
    _waitingVideo = true;
    const pk::Ref<BuyPropDialog> self(this);
    // Item and count are copied because the callback may run after the dialog has gone and can't
    // read its fields then.
    const PropID type = PropType;
    const std::int32_t count = WatchAdsGetNumber;
    AdManager::I().ShowRewardedVideo(
        [self, type, count](const std::string& status) {
            BuyPropDialog* dialog = self.Get();
            if (dialog) dialog->_waitingVideo = false;
            if (status != AdManager::Succ) return;
            // The video was watched: it pays even when the dialog is gone by now.
            UserData::GrantItem(type, count, "AdsBuy");
            // A store purchase may have closed the dialog during the video, so its state is
            // checked again here.
            if (dialog && !dialog->IsClosing() && !dialog->IsDisposed()) dialog->CloseSelf();
        },
        static_cast<AdRewardPlace>(static_cast<std::int32_t>(type) + 100));
}

// Grants nothing and sets no waiting flag; the dialog closes when BuySuccess is called.
void BuyPropDialog::ClickPurchase(MButton&) {
    if (!CanAct() || !_directRow) return;
    InternalPurchaseMgr::Buy(_directRow);
}

namespace {

using DialogParts::Element;
using DialogParts::Ink;
using DialogParts::Label;
using DialogParts::White;

// A count over the button's second line, white with an outline the item may colour.
MText& CountText(pk::SceneObject& parent, pk::Vector2 at, float size) {
    MText& text = Label(parent, "Count", at, {200, 60}, size);
    text.SetColor(White);
    text.SetBold(true);
    auto& outline = text.Owner().AddComponent<pk::Outline>();
    outline.SetEffectColor(pk::Color{0.2f, 0.2f, 0.3f, 1});
    outline.SetEffectDistance({2, -2});
    return text;
}

// Hands its two texts back through count and second, so the caller can wire them to the dialog.
// The style completes the sprite name: "green" gives Sprites/Panels/button_green.
MButton& OfferButton(pk::SceneObject& panel, const char* name, pk::Vector2 at, const char* style, const char* icon,
                     pk::Ref<MText>& count, pk::Ref<MText>& second, std::string_view secondKey) {
    pk::Image& image = DialogParts::Sliced(panel, name, (std::string("Sprites/Panels/button_") + style).c_str(),
                                           {34, 30, 34, 30}, at, {250, 160});
    pk::SceneObject& o = image.Owner();
    count = pk::Ref<MText>(CountText(o, {0, 36}, 44));
    DialogParts::Icon(o, "Icon", icon, {-62, -28}, {52, 52});
    MText& text = Label(o, "Text", {28, -26}, {150, 56}, 34, secondKey);
    text.SetColor(White);
    text.SetBold(true);
    second = pk::Ref<MText>(text);
    return o.AddComponent<MButton>();
}

} // namespace

void BuyPropDialog::BuildTemplate(pk::SceneObject& top, BuyPropDialog& dialog, std::string_view titleKey) {
    DialogParts::FullScreen(top);
    pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, {620, 820});
    DialogParts::Band(panel, "Title", {0, 350}, {540, 104}, titleKey);

    MButton& closeButton = DialogParts::CloseMarkAt(panel, {275, 362});

    auto& glow = DialogParts::Icon(panel, "Glow", "Sprites/Rewards/glow", {0, 170}, {300, 300});
    glow.SetColor(pk::Color{1, 1, 1, 0.7f});
    MImage& icon = Element(panel, "Icon", {0, 170}, {190, 190}).AddComponent<MImage>("Sprites/Props/Prop10");
    icon.SetRaycastTarget(false);
    MText& getValue = Label(panel, "GetValue", {0, 40}, {300, 64}, 48);
    getValue.SetColor(Ink);
    getValue.SetBold(true);

    pk::Ref<MText> goldCount, goldPrice, adsCount, adsFree;
    // The second line has no language key because Init writes the gold price there; the video
    // button keeps its fixed text.
    MButton& gold = OfferButton(panel, "GoldBtn", {-140, -120}, "green", "Sprites/UserLevel/coin", goldCount, goldPrice, {});
    MButton& ads = OfferButton(panel, "AdsBtn", {140, -120}, "orange", "Sprites/UserLevel/video", adsCount, adsFree,
                               "BuyMoreFree");

    pk::Image& layerImage = DialogParts::Sliced(panel, "PurchaseLayer", "Sprites/Panels/slot", {24, 24, 24, 24},
                                                {0, -300}, {560, 136});
    pk::SceneObject& layer = layerImage.Owner();
    MImage& layerIcon = Element(layer, "Icon", {-220, 0}, {96, 96}).AddComponent<MImage>("Sprites/Props/Prop10");
    layerIcon.SetRaycastTarget(false);
    MText& layerCount = Label(layer, "Count", {-110, 0}, {120, 60}, 40);
    layerCount.SetColor(Ink);
    layerCount.SetBold(true);
    MButton& buy = DialogParts::Button(layer, "BuyBtn", {120, 0}, {250, 100}, "purple", {});
    // Relies on DialogParts::Button making a child named "Text" with an MText on it, as the result
    // is dereferenced below. The label starts without a key because _ShowPrice supplies its text.
    MText* buyPrice = buy.Owner().Find("Text")->GetComponent<MText>();
    // Grey until the store has answered, as the store's own price buttons.
    DialogParts::GreyWhileUnavailable(buy);

    dialog.root = pk::Ref<pk::SceneObject>(panel);
    dialog.getValueTex = pk::Ref<MText>(getValue);
    dialog.closeButton = pk::Ref<MButton>(closeButton);
    dialog.goldButton = pk::Ref<MButton>(gold);
    dialog.goldPriceTex = goldPrice;
    dialog.goldGetValueTex = goldCount;
    dialog.adsButton = pk::Ref<MButton>(ads);
    dialog.adsGetValueTex = adsCount;
    // Both icons are listed so that Init replaces their starting sprite with the item's own.
    dialog.iconImages = {pk::Ref<MImage>(icon), pk::Ref<MImage>(layerIcon)};
    dialog.purchaseLayerObj = pk::Ref<pk::SceneObject>(layer);
    dialog.purchaseButton = pk::Ref<MButton>(buy);
    dialog.purchasePriceTex = pk::Ref<MText>(*buyPrice);
    dialog.purchaseGetValueTex = pk::Ref<MText>(layerCount);
}

void BuyPropDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        // The component is added first, because BuildTemplate only fills in the fields of a dialog
        // that already exists.
        BuildTemplate(top, top.AddComponent<BuyPropDialog>(), "BuyMoreTitle");
    });
}
