/*
 * Builds the store dialog, its row kinds and the remove-ads offer out of scene objects, and
 * registers the builders under their template paths. A builder lays out the children first, then
 * adds the component that drives them and hands it references to those children; texts and prices
 * that depend on the store table are left for the component to fill. The row paths come from a
 * default StoreListPwp, the same settings the scroll list starts with, so both sides use the same
 * strings.
 */
#include "game/meta/store/StoreTemplates.h"

#include "game/meta/gifts/GiftPopItem.h"
#include "game/meta/rewards/MetaParts.h"
#include "game/meta/store/BaseStorePanel.h"
#include "game/meta/store/RemoveAdDialog.h"
#include "game/meta/store/StoreDialog.h"
#include "game/meta/store/StoreItemInBoard.h"
#include "game/meta/store/StoreScrollView.h"
#include "game/ui/controls/GridLayoutCenter.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/widgets/UpdateMoney.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"

#include <string>
#include <vector>

namespace {

using DialogParts::Element;
using DialogParts::Ink;
using DialogParts::Label;
using DialogParts::White;

constexpr float kRowWidth = 620;
// A row height is used twice, for the size of the row's rect and for the height field of its
// component. Taking both from one constant keeps the drawn row and the height it reports equal.
constexpr float kBigHeight = 250;
constexpr float kAdHeight = 160;
constexpr float kGoldHeight = 280;
constexpr float kPropHeight = 170;
constexpr float kRestoreHeight = 40;
constexpr pk::Image::Border kRowBorder{30, 30, 30, 30};

MText& InkText(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float fontSize) {
    MText& text = Label(parent, name, at, size, fontSize);
    text.SetColor(Ink);
    text.SetBold(true);
    return text;
}

// A price button: its caption is the price.
MButton& PriceButton(pk::SceneObject& parent, pk::Vector2 at, pk::Vector2 size, pk::Ref<MText>& price) {
    // The caption is left empty here; the row writes the price into it later through the reference
    // returned in price.
    MButton& button = DialogParts::Button(parent, "BuyBtn", at, size, "green", {});
    // Relies on DialogParts::Button making a child named "Text" that carries an MText; the result
    // is used without a null test.
    price = pk::Ref<MText>(*button.Owner().Find("Text")->GetComponent<MText>());
    // Grey until the store has answered and the product can be bought.
    DialogParts::GreyWhileUnavailable(button);
    return button;
}

// A row's plate, the size of the row.
pk::SceneObject& Plate(pk::SceneObject& top, float height, const char* sprite = "Sprites/Store/row") {
    // The plate is 16 smaller than the row both ways, which leaves 8 free on each side: a row of
    // 620 by 250 gets a plate of 604 by 234.
    pk::RectTransform::Of(top).SetSizeDelta({kRowWidth, height});
    return DialogParts::Sliced(top, "Plate", sprite, kRowBorder, {0, 0}, {kRowWidth - 16, height - 16}).Owner();
}

PropItem& MakePropItem(pk::SceneObject& parent, const char* name, pk::Vector2 at, float size) {
    // The extra 34 in height makes room for the number under the slot. With size 76 the cell is 76
    // by 110, the slot runs from -30 to 46 and the number is centred at -44, just below its edge.
    pk::SceneObject& o = Element(parent, name, at, {size, size + 34});
    DialogParts::Sliced(o, "Back", "Sprites/Panels/slot", {24, 24, 24, 24}, {0, 8}, {size, size});
    auto& icon = Element(o, "Icon", {0, 8}, {size - 20, size - 20}).AddComponent<pk::Image>();
    // The icon takes no pointer hits, so a tap or drag that lands on it goes to what lies behind.
    icon.SetRaycastTarget(false);
    MText& number = InkText(o, "Number", {0, -size / 2 - 6}, {size + 30, 34}, 26);
    auto& cell = o.AddComponent<PropItem>();
    cell.iconImg = pk::Ref<pk::Image>(icon);
    cell.numberTex = pk::Ref<MText>(number);
    return cell;
}

void BuildBig(pk::SceneObject& top) {
    pk::SceneObject& plate = Plate(top, kBigHeight);
    DialogParts::Sliced(plate, "Ribbon", "Sprites/Store/ribbon", {20, 0, 20, 0}, {-150, 88}, {300, 48});
    MText& name = Label(plate, "Name", {-150, 90}, {280, 44}, 30);
    name.SetColor(White);
    name.SetBold(true);
    auto& icon = Element(plate, "Icon", {-205, -20}, {150, 150}).AddComponent<MImage>();
    icon.SetRaycastTarget(false);
    std::vector<pk::Ref<PropItem>> cells;
    // The cells stand at x -50, 46, 142 and 238; at 76 wide they leave gaps of 20. Their order in
    // the vector is the order in which the bundle's rewards fill them, and their number is the
    // most rewards a bundle can show.
    for (int k = 0; k < 4; ++k) {
        const std::string cellName = "PropItem" + std::to_string(k);
        cells.emplace_back(MakePropItem(plate, cellName.c_str(), {-50.0f + 96.0f * static_cast<float>(k), 22}, 76));
    }
    pk::Ref<MText> price;
    // Fills price as well as returning the button, so it must run before priceTex is set below.
    MButton& buy = PriceButton(plate, {94, -80}, {250, 76}, price);
    auto& row = top.AddComponent<StoreBigItem>();
    row.height = kBigHeight;
    row.clickButton = pk::Ref<MButton>(buy);
    row.nameTex = pk::Ref<MText>(name);
    row.priceTex = price;
    row.iconImg = pk::Ref<MImage>(icon);
    row.propItems = std::move(cells);
}

void BuildAd(pk::SceneObject& top) {
    pk::SceneObject& plate = Plate(top, kAdHeight);
    auto& icon = Element(plate, "Icon", {-222, 0}, {116, 116}).AddComponent<MImage>();
    icon.SetRaycastTarget(false);
    // Between the icon and the buy button, clear of both.
    MText& name = InkText(plate, "Name", {-30, 34}, {236, 44}, 34);
    // Both texts run from -148 to 88. The icon ends at -164 and the button begins at 105, so there
    // are only 16 and 17 units to spare when a width or position changes.
    MText& line = Label(plate, "Text", {-30, -22}, {236, 68}, 22, "RemoveAdText");
    line.SetColor(Ink);
    pk::Ref<MText> price;
    MButton& buy = PriceButton(plate, {200, 0}, {190, 80}, price);
    auto& row = top.AddComponent<StoreAdItem>();
    row.height = kAdHeight;
    row.clickButton = pk::Ref<MButton>(buy);
    row.nameTex = pk::Ref<MText>(name);
    row.priceTex = price;
    row.iconImg = pk::Ref<MImage>(icon);
}

StoreGoldItem& MakeGoldItem(pk::SceneObject& parent, int index) {
    const std::string name = "Gold" + std::to_string(index);
    // Index 0, 1 and 2 give x -200, 0 and 200. Cells 190 wide leave gaps of 10 and together span
    // -295 to 295, inside the row's 620.
    pk::SceneObject& o = Element(parent, name.c_str(), {-200.0f + 200.0f * static_cast<float>(index), 0}, {190, 270});
    DialogParts::Sliced(o, "Plate", "Sprites/Store/row_gold", kRowBorder, {0, 0}, {190, 270});
    auto& icon = Element(o, "Icon", {0, 50}, {130, 130}).AddComponent<MImage>();
    icon.SetRaycastTarget(false);
    MText& number = InkText(o, "Number", {0, -36}, {180, 44}, 32);
    pk::Ref<MText> price;
    MButton& buy = PriceButton(o, {0, -96}, {176, 70}, price);
    // This is the narrowest buy button of the rows, 176 wide, so the price gets its own font size.
    price->SetFontSize(27);
    auto& item = o.AddComponent<StoreGoldItem>();
    item.numberTex = pk::Ref<MText>(number);
    item.priceTex = price;
    item.iconImg = pk::Ref<MImage>(icon);
    item.buyButton = pk::Ref<MButton>(buy);
    return item;
}

void BuildGold(pk::SceneObject& top) {
    pk::RectTransform::Of(top).SetSizeDelta({kRowWidth, kGoldHeight});
    std::vector<pk::Ref<StoreGoldItem>> items;
    // Three cells match StoreManager::GoldPerRow. StoreGoldRoot::Init walks the cells, not the
    // products, so with fewer cells than products in a row the last ones would not be shown.
    for (int k = 0; k < 3; ++k) items.emplace_back(MakeGoldItem(top, k));
    auto& row = top.AddComponent<StoreGoldRoot>();
    // clickButton stays unset on this row: the base Awake skips a missing button, and the cells
    // bind their own.
    row.height = kGoldHeight;
    row.items = std::move(items);
}

void BuildProp(pk::SceneObject& top) {
    pk::SceneObject& plate = Plate(top, kPropHeight);
    auto& icon = Element(plate, "Icon", {-210, 0}, {120, 120}).AddComponent<MImage>();
    icon.SetRaycastTarget(false);
    MText& number = InkText(plate, "Number", {-40, 0}, {200, 60}, 44);
    pk::Ref<MText> price;
    MButton& buy = PriceButton(plate, {180, 0}, {220, 84}, price);
    auto& row = top.AddComponent<StorePropItem>();
    row.height = kPropHeight;
    row.clickButton = pk::Ref<MButton>(buy);
    row.numberTex = pk::Ref<MText>(number);
    row.priceTex = price;
    row.iconImg = pk::Ref<MImage>(icon);
}

void BuildRestore(pk::SceneObject& top) {
    pk::RectTransform::Of(top).SetSizeDelta({kRowWidth, kRestoreHeight});
    MButton& button = DialogParts::Button(top, "RestoreBtn", {0, 0}, {260, 36}, "grey", "StoreRestore");
    auto& row = top.AddComponent<StoreRestoreItem>();
    row.height = kRestoreHeight;
    // Set so that StoreRestoreItem::Awake can find the button and switch it off. The row has no
    // plate, so it then stays as a blank strip 40 high.
    row.clickButton = pk::Ref<MButton>(button);
}

// The player's gold: a plate with the coin and the bag's count.
void GoldCounter(pk::SceneObject& parent, pk::Vector2 at) {
    pk::SceneObject& plate = DialogParts::Sliced(parent, "Gold", "Sprites/Panels/slot", {24, 24, 24, 24}, at, {250, 70}).Owner();
    DialogParts::Icon(plate, "Coin", "Sprites/Props/Prop0", {-90, 0}, {56, 56});
    MText& number = InkText(plate, "Number", {24, 0}, {180, 56}, 36);
    auto& counter = plate.AddComponent<MainRoot::Commons::Scripts::UpdateMoney>();
    // Selects which of the bag's counts the counter follows.
    counter.propType = PropID::Money;
    counter.numberTex = pk::Ref<MText>(number);
}

void BuildStoreDialog(pk::SceneObject& top) {
    DialogParts::FullScreen(top);
    pk::SceneObject& panel = DialogParts::Panel(top, {0, -10}, {680, 1200});
    DialogParts::Band(panel, "Title", {0, 560}, {460, 100}, "StoreTitle");
    MButton& closeButton = DialogParts::CloseMarkAt(panel, {300, 568});
    GoldCounter(panel, {0, 455});

    // The area spans y -550 to 410 in a panel that reaches from -600 to 600. The gold counter
    // above it ends at 420, so a taller list would soon run under it.
    auto [viewport, content, scroll] = MetaParts::VerticalScrollArea(panel, {0, -70}, {640, 960}, kRowWidth);
    // The list sits on the viewport and gets its scroll rect, viewport and content here. It is
    // added before the panel component below, which needs a reference to it.
    auto& list = viewport.AddComponent<StoreScrollView>();
    list.Parameters.scrollRect = pk::Ref<pk::ScrollRect>(scroll);
    list.Parameters.viewport = pk::Ref<pk::SceneObject>(viewport);
    list.Parameters.content = pk::Ref<pk::SceneObject>(content);
    auto& storePanel = viewport.AddComponent<BaseStorePanel>();
    storePanel.scrollView = pk::Ref<StoreScrollView>(list);

    auto& dialog = top.AddComponent<StoreDialog>();
    dialog.root = pk::Ref<pk::SceneObject>(panel);
    dialog.closeButton = pk::Ref<MButton>(closeButton);
}

void BuildRemoveAdDialog(pk::SceneObject& top) {
    DialogParts::FullScreen(top);
    pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, {620, 760});
    DialogParts::Band(panel, "Title", {0, 330}, {480, 100}, "RemoveAdTitle");
    MButton& closeButton = DialogParts::CloseMarkAt(panel, {275, 342});

    auto& glow = DialogParts::Icon(panel, "Glow", "Sprites/Rewards/glow", {0, 160}, {280, 280});
    glow.SetColor(pk::Color{1, 1, 1, 0.7f});
    DialogParts::Icon(panel, "Icon", "Sprites/Store/NoAds", {0, 160}, {180, 180});
    MText& line = Label(panel, "Text", {0, 30}, {540, 70}, 28, "RemoveAdText");
    line.SetColor(Ink);

    // What the product gives: no ads, and gold.
    pk::SceneObject& rewards = Element(panel, "Rewards", {0, -90}, {420, 150});
    pk::SceneObject& gridObject = Element(rewards, "Grid", {0, 0}, {420, 150});
    GiftPopItem& noAds = GiftPopItem::Build(gridObject, "NoAdsItem");
    // Both cells start with a count of 0; the id decides which prop a cell stands for.
    noAds.Init(static_cast<int>(PropID::AdFree), 0);
    GiftPopItem& gold = GiftPopItem::Build(gridObject, "GoldItem");
    gold.Init(static_cast<int>(PropID::Money), 0);
    // Taken from the gold cell, so the dialog's cellItem and textRewardMoney refer to the same
    // cell and must be changed together.
    MText& money = *gold.valueTex.Get();
    auto& grid = gridObject.AddComponent<GridLayoutCenter>();
    grid.spacing = {40, 10};

    // The text and its strike share this parent, so hiding or moving it acts on both.
    pk::SceneObject& oldLine = Element(panel, "OldPrice", {0, -200}, {300, 50});
    MText& oldPrice = Label(oldLine, "Text", {0, 0}, {300, 50}, 30);
    oldPrice.SetColor(pk::Color{0.55f, 0.5f, 0.65f, 1});
    // A thin bar across the middle of the old price. Its width is fixed at 150 and does not follow
    // the length of the text.
    DialogParts::Icon(oldLine, "Strike", "Sprites/pixel", {0, 0}, {150, 4}).SetColor(pk::Color{0.9f, 0.3f, 0.25f, 1});
    pk::Ref<MText> price;
    MButton& buy = PriceButton(panel, {0, -290}, {300, 100}, price);

    auto& dialog = top.AddComponent<RemoveAdDialog>();
    dialog.root = pk::Ref<pk::SceneObject>(panel);
    dialog.cellItem = pk::Ref<GiftPopItem>(gold);
    dialog.btnClose = pk::Ref<MButton>(closeButton);
    dialog.btnBuy = pk::Ref<MButton>(buy);
    dialog.textPrice = price;
    dialog.textOldPrice = pk::Ref<MText>(oldPrice);
    dialog.textRewardMoney = pk::Ref<MText>(money);
    dialog.pGridLayout = pk::Ref<GridLayoutCenter>(grid);
}

} // namespace

void StoreTemplates::Register(pk::TemplateRegistry& templates) {
    // Built only to read its default paths. A path changed in StoreListPwp's defaults changes here
    // too, while a list given other paths would need templates registered under those.
    const StoreListPwp paths;
    templates.Register(paths.bigItem, BuildBig);
    templates.Register(paths.adItem, BuildAd);
    templates.Register(paths.goldRoot, BuildGold);
    templates.Register(paths.propItem, BuildProp);
    templates.Register(paths.restoreItem, BuildRestore);
    templates.Register(std::string(StoreDialog::TemplatePath), BuildStoreDialog);
    templates.Register(std::string(RemoveAdDialog::TemplatePath), BuildRemoveAdDialog);
}
