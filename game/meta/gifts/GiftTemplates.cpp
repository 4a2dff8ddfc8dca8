/*
 * Builds in code the objects that the gift dialogs and buttons are instantiated from. Register
 * stores a builder for each template path; a builder gets a top object, adds the visible parts,
 * puts the component on it and fills the component's Ref fields. The single-product offers share
 * BuildPop and differ only in their PopLook row, while the tiered dialog calls BuildTier for each
 * of its rows. Click handlers added here hold a Ref and do nothing once their target is gone;
 * GiftPop adds its own in Awake.
 */
#include "game/meta/gifts/GiftTemplates.h"

#include "game/meta/gifts/GiftButtonsBox.h"
#include "game/meta/gifts/GiftPop.h"
#include "game/meta/gifts/GiftPopItem.h"
#include "game/meta/gifts/GiftPropDialog.h"
#include "game/ui/frame/DialogParts.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace GiftTemplates {

namespace {

using DialogParts::Element;
using DialogParts::Label;

constexpr pk::Color kTimerInk{1, 0.96f, 0.86f, 1};
constexpr pk::Color kOldPriceInk{0.55f, 0.5f, 0.66f, 1};

// The look of one single-product offer.
struct PopLook {
    // Appended to GiftPop::Folder in Register, so a gift's popTemplate has to match it exactly to
    // find the template.
    std::string_view name;
    const char* ribbon;  // the band's sprite
    const char* glow;    // tint of the glow behind the gift
};

// Each row becomes one template in Register, so a new look needs only a new row here.
constexpr PopLook kLooks[] = {
    {"GiftPopCheap", "Sprites/Gifts/ribbon_green", "Sprites/Gifts/rays_green"},
    {"GiftPopBig", "Sprites/Gifts/ribbon_red", "Sprites/Gifts/rays_gold"},
    {"GiftPopWelcome", "Sprites/Gifts/ribbon_blue", "Sprites/Gifts/rays_blue"},
    {"GiftPopProps", "Sprites/Gifts/ribbon_purple", "Sprites/Gifts/rays_purple"},
};

MText& Ribbon(pk::SceneObject& parent, const char* sprite, pk::Vector2 at, pk::Vector2 size) {
    pk::Image& band = DialogParts::Sliced(parent, "Title", sprite, {60, 0, 60, 0}, at, size);
    band.SetRaycastTarget(false);
    // The caption is 120 narrower than the band, which leaves the two 60-wide slice borders free:
    // a 640 band gives a 520 caption.
    MText& caption = Label(band.Owner(), "Text", {0, 8}, {size.x - 120, size.y - 20}, 40);
    caption.SetColor(DialogParts::White);
    caption.SetBold(true);
    return caption;
}

// Timer -> TimerBg -> Text: the offers show or hide the holder of the text's plate.
MText& Timer(pk::SceneObject& parent, pk::Vector2 at, bool withHolder) {
    // GiftPop hides the text's grandparent, so it needs the holder; without one, that would be the
    // whole panel. GiftPropDialog hides the text's parent, the plate, which then hangs on the
    // panel and takes the position itself.
    pk::SceneObject& holder = withHolder ? Element(parent, "Timer", at, {260, 56}) : parent;
    pk::Image& plate = DialogParts::Sliced(holder, "TimerBg", "Sprites/Gifts/timer_plate", {28, 24, 28, 24},
                                           withHolder ? pk::Vector2{0, 0} : at, {260, 56});
    plate.SetRaycastTarget(false);
    DialogParts::Icon(plate.Owner(), "Clock", "Sprites/Gifts/clock", {-100, 0}, {40, 40});
    MText& text = Label(plate.Owner(), "Text", {20, 1}, {200, 50}, 30);
    text.SetColor(kTimerInk);
    text.SetBold(true);
    return text;
}

void BuildPop(pk::SceneObject& top, const PopLook& look) {
    DialogParts::FullScreen(top);
    pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, {620, 860});
    auto& dialog = top.AddComponent<GiftPop>();
    dialog.root = pk::Ref<pk::SceneObject>(panel);

    dialog.textTitle = pk::Ref<MText>(Ribbon(panel, look.ribbon, {0, 400}, {640, 130}));
    dialog.btnClose = pk::Ref<MButton>(DialogParts::CloseMarkAt(panel, {282, 392}));

    DialogParts::Icon(panel, "Rays", look.glow, {0, 215}, {340, 340});
    // This sprite stays when the gift's own icon can't be loaded.
    pk::Image& icon = DialogParts::Icon(panel, "Icon", "Sprites/Festival/Gift/GiftCheap", {0, 215}, {200, 200});
    dialog.imageIcon = pk::Ref<pk::Image>(icon);

    // The grid's parent is the reward area whose height follows the rows.
    pk::Image& area = DialogParts::Sliced(panel, "ItemsBg", "Sprites/Gifts/area", {30, 30, 30, 30}, {0, -30},
                                          {560, 150});
    area.SetRaycastTarget(false);
    dialog.tfBg = pk::Ref<pk::SceneObject>(area.Owner());
    // The rows grow down from the area's top edge.
    pk::SceneObject& gridObj = Element(area.Owner(), "Grid", {0, -10}, {540, 118});
    auto& gridRect = pk::RectTransform::Of(gridObj);
    gridRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    gridRect.SetPivot({0.5f, 1});
    // The offset is set again because the new anchors and pivot change what it is measured from.
    // It now puts the grid 10 below the area's top, even when the area grows from 150 to 260.
    gridRect.SetAnchoredPosition({0, -10});
    auto& grid = gridObj.AddComponent<GridLayoutCenter>();
    grid.spacing = {10, 10};
    dialog.pGridLayout = pk::Ref<GridLayoutCenter>(grid);
    dialog.cellItem = pk::Ref<GiftPopItem>(GiftPopItem::Build(panel, "CellItem"));

    dialog.textTimer = pk::Ref<MText>(Timer(panel, {0, -200}, true));

    // The text and the strike line share this object, so _RefreshPrice can show or hide both
    // through the text's parent.
    pk::SceneObject& old = Element(panel, "OldPrice", {0, -262}, {260, 44});
    MText& oldText = Label(old, "Text", {0, 0}, {260, 44}, 30);
    oldText.SetColor(kOldPriceInk);
    DialogParts::Icon(old, "Strike", "Sprites/Gifts/strike", {0, 0}, {150, 10});
    dialog.textOldPrice = pk::Ref<MText>(oldText);

    // The button starts without a caption; its own text becomes textPrice and is filled by
    // _RefreshPrice.
    MButton& buy = DialogParts::Button(panel, "BuyBtn", {0, -346}, {320, 100}, "green", "");
    dialog.btnBuy = pk::Ref<MButton>(buy);
    dialog.textPrice = pk::Ref<MText>(buy.Owner().GetComponentInChildren<MText>(true));
}

void BuildTier(pk::SceneObject& panel, GiftPropDialog& dialog, int i) {
    // Tiers 0, 1 and 2 land at 170, -45 and -260. The rows are 200 high, so a step of 215 leaves
    // 15 between them.
    const float y = 170.0f - 215.0f * static_cast<float>(i);
    const std::string name = "Tier" + std::to_string(i + 1);
    pk::Image& row = DialogParts::Sliced(panel, name.c_str(), "Sprites/Gifts/tier_row", {36, 36, 36, 36}, {0, y},
                                         {580, 200});
    row.SetRaycastTarget(false);
    pk::SceneObject& o = row.Owner();
    auto& item = o.AddComponent<GiftPropDialogItem>();

    DialogParts::Icon(o, "Step", ("Sprites/Gifts/step_" + std::to_string(i + 1)).c_str(), {-250, 62}, {56, 56});
    // ClearItems destroys everything under this root, so cellItem is built on the row instead.
    pk::SceneObject& cells = Element(o, "Items", {-70, 0}, {400, 140});
    item.tfItemsRoot = pk::Ref<pk::SceneObject>(cells);
    item.cellItem = pk::Ref<GiftPopItem>(GiftPopItem::Build(o, "CellItem"));

    MButton& buy = DialogParts::Button(o, "BtnBuy", {195, 0}, {170, 90}, "green", "");
    item.BtnBuy = pk::Ref<MButton>(buy);
    item.priceTxt = pk::Ref<MText>(buy.Owner().GetComponentInChildren<MText>(true));
    GiftPropDialogItem* self = &item;
    const pk::Ref<GiftPropDialogItem> ref(self);
    buy.AddClick([ref](MButton& b) {
        if (GiftPropDialogItem* it = ref.Get()) it->Buy(b);
    });
    // A locked tier's disabled button still answers, with the tip.
    buy.AddUnClick([ref](MButton& b) {
        // The button can also be disabled because the store price isn't known yet; checking
        // bIsUnlock keeps such a tap from starting a purchase.
        if (GiftPropDialogItem* it = ref.Get(); it && !it->bIsUnlock) it->Buy(b);
    });

    // It sits in the same place as the buy button; UpdateStatus shows one or the other.
    item.ImageBuy = pk::Ref<pk::Image>(DialogParts::Icon(o, "Bought", "Sprites/Gifts/bought", {195, 0}, {120, 120}));
    pk::Image& lock = DialogParts::Sliced(o, "Lock", "Sprites/Gifts/lock_veil", {36, 36, 36, 36}, {0, 0}, {580, 200});
    // The veil covers the whole row, buy button included, so it must let taps through for the tip
    // to work.
    lock.SetRaycastTarget(false);
    DialogParts::Icon(lock.Owner(), "Padlock", "Sprites/Gifts/padlock", {195, 0}, {80, 96});
    item.ImageLock = pk::Ref<pk::Image>(lock);
    // The order matters: GiftPropDialog::UpdateItems gives the product at index i to items[i].
    dialog.items.emplace_back(item);
}

void BuildPropDialog(pk::SceneObject& top) {
    DialogParts::FullScreen(top);
    pk::SceneObject& panel = DialogParts::Panel(top, {0, -20}, {640, 960});
    auto& dialog = top.AddComponent<GiftPropDialog>();
    dialog.root = pk::Ref<pk::SceneObject>(panel);
    dialog.textTitle = pk::Ref<MText>(Ribbon(panel, "Sprites/Gifts/ribbon_purple", {0, 450}, {660, 130}));
    MButton& close = DialogParts::CloseMarkAt(panel, {292, 442});
    const pk::Ref<GiftPropDialog> ref(dialog);
    close.AddClick([ref](MButton& b) {
        if (GiftPropDialog* d = ref.Get()) d->ClickClose(b);
    });
    dialog.textTimer = pk::Ref<MText>(Timer(panel, {0, 340}, false));
    // Three rows set the most products the dialog can list; UpdateItems hides those a gift doesn't
    // use.
    for (int i = 0; i < 3; ++i) BuildTier(panel, dialog, i);
}

void BuildTips(pk::SceneObject& top) {
    DialogParts::FullScreen(top);
    // A tap anywhere closes the bubble.
    pk::SceneObject& catcher = Element(top, "Catcher", {0, 0}, {0, 0});
    DialogParts::FullScreen(catcher);
    // The transparent image gives the button an area to be hit. The bubble added after it takes no
    // raycasts, so a tap on the bubble's plate reaches the catcher too.
    catcher.AddComponent<pk::Image>("", pk::Color::Clear());
    MButton& button = catcher.AddComponent<MButton>();
    button.bPlaySound = false;

    // Narrow enough to stay on screen under the right-hand buy buttons.
    pk::Image& bubble = DialogParts::Sliced(top, "ImageBg", "Sprites/Gifts/bubble", {40, 50, 40, 30}, {0, 0}, {300, 150});
    bubble.SetRaycastTarget(false);
    MText& text = Label(bubble.Owner(), "Text", {0, -10}, {264, 116}, 24, "GiftTierLocked");
    text.SetColor(DialogParts::Ink);

    auto& dialog = top.AddComponent<GiftTipsDialog>();
    dialog.maskAlpha = 0;
    dialog.ImageBg = pk::Ref<pk::Image>(bubble);
    dialog.TextTips = pk::Ref<MText>(text);
    const pk::Ref<GiftTipsDialog> ref(dialog);
    button.AddClick([ref](MButton&) {
        if (GiftTipsDialog* d = ref.Get()) d->OnClickClose();
    });
}

void BuildButton(pk::SceneObject& top) {
    pk::RectTransform::Of(top).SetSizeDelta({128, 140});
    // Invisible, but it lets the whole 128 x 140 area react to taps, not just the icon.
    top.AddComponent<pk::Image>("", pk::Color::Clear());
    DialogParts::Icon(top, "Glow", "Sprites/Gifts/button_glow", {0, 12}, {130, 130});
    pk::Image& icon = DialogParts::Icon(top, "Icon", "Sprites/Festival/Gift/GiftIcon_1", {0, 12}, {110, 110});
    pk::Image& plate = DialogParts::Sliced(top, "TimerBg", "Sprites/Gifts/timer_plate", {28, 24, 28, 24}, {0, -52},
                                           {128, 38});
    plate.SetRaycastTarget(false);
    MText& text = Label(plate.Owner(), "Text", {0, 1}, {122, 34}, 22);
    text.SetColor(kTimerInk);
    text.SetBold(true);
    auto& button = top.AddComponent<GiftButton>();
    button.icon = pk::Ref<pk::Image>(icon);
    button.timerTxt = pk::Ref<MText>(text);
    button.openBtn = pk::Ref<MButton>(top.AddComponent<MButton>());
}

void BuildBox(pk::SceneObject& top) {
    pk::RectTransform::Of(top).SetSizeDelta({140, 600});
    pk::SceneObject& content = Element(top, "Content", {0, 0}, {140, 140});
    // The sample button comes from its own template, which has to be registered by the time a box
    // is built. If it can't be made, cellGift stays empty. It hangs on the box, not on the content
    // object.
    pk::SceneObject* cell = top.GetEngine().Instantiate(GiftButton::TemplatePath, &top);
    auto& box = top.AddComponent<GiftButtonsBox>();
    box.tfContent = pk::Ref<pk::SceneObject>(content);
    box.cellGift = pk::Ref<GiftButton>(cell ? cell->GetComponent<GiftButton>() : nullptr);
}

} // namespace

void Register(pk::TemplateRegistry& templates) {
    GiftPopItem::RegisterTemplate(templates);
    templates.Register(std::string(GiftButton::TemplatePath), BuildButton);
    templates.Register(std::string(GiftButtonsBox::TemplatePath), BuildBox);
    // "Gifts/" and "GiftPopBig" give "Gifts/GiftPopBig". The builder captures look by reference,
    // which works because look names an element of the static kLooks table; a copy made in the
    // loop would be gone when the builder runs.
    for (const PopLook& look : kLooks)
        templates.Register(std::string(GiftPop::Folder) + std::string(look.name),
                           [&look](pk::SceneObject& top) { BuildPop(top, look); });
    templates.Register(std::string(GiftPropDialog::TemplatePath), BuildPropDialog);
    templates.Register(std::string(GiftTipsDialog::TemplatePath), BuildTips);
}

} // namespace GiftTemplates
