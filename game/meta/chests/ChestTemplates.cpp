/*
 * Builds the object trees of the chest room, the in-level key slots and the level chest block, and
 * hands their parts to the components that run them. Each builder makes the visible objects first,
 * then fills the public Ref fields of ChestRoomDialog, ChestRoomItem, ChestRoomRoot, KeyItem or
 * LevelChestView, so a field added there needs its assignment here. Register stores two builders
 * under the paths those classes declare; BuildLevelChest is called directly with a parent. No game
 * data is read here: texts, icons and progress that depend on it are left to the components.
 */
#include "game/meta/chests/ChestTemplates.h"

#include "game/meta/chests/ChestRoomDialog.h"
#include "game/meta/chests/ChestRoomItem.h"
#include "game/meta/chests/ChestRoomRoot.h"
#include "game/meta/chests/KeyItemInGame.h"
#include "game/meta/chests/LevelChestView.h"
#include "game/ui/frame/DialogParts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/render/SkeletonData.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace ChestTemplates {
namespace {

using DialogParts::Element;
using DialogParts::Label;

constexpr pk::Color Gold{1, 0.86f, 0.36f, 1};
// The distance between neighbouring chests. A chest is 12 smaller than this, which leaves the gap,
// and the grid is three of these on a side.
constexpr float Cell = 200;

// Returns the control, not the object; callers reach the object through Owner(). Without a skin
// argument no skin is set.
SkeletonUIControl& Skeleton(pk::SceneObject& parent, const char* name, std::string_view path, pk::Vector2 at, pk::Vector2 size,
                            float unitSize, std::string_view skin = {}) {
    pk::SceneObject& o = Element(parent, name, at, size);
    auto& graphic = o.AddComponent<SkeletonGraphic>(pk::SkeletonData::Load(path));
    graphic.SetUnitSize(unitSize);
    // The animation takes no taps, so it does not cover the button of the chest it is drawn on.
    graphic.SetRaycastTarget(false);
    if (!skin.empty()) graphic.SetSkin(skin);
    return o.AddComponent<SkeletonUIControl>();
}

ChestRoomItem& Chest(pk::SceneObject& grid, int index, ChestRoomDialog& dialog) {
    // Index 5 gives column 2 and row 1, so the chest stands at (200, 0); index 0 stands at (-200,
    // 200).
    const int column = index % 3, row = index / 3;
    const std::string name = "Chest" + std::to_string(index + 1);
    pk::SceneObject& o = Element(grid, name.c_str(), {(column - 1) * Cell, (1 - row) * Cell}, {Cell - 12, Cell - 12});
    o.AddComponent<pk::Image>("Sprites/ChestRoom/pedestal");
    SkeletonUIControl& chest = Skeleton(o, "Chest", "Chests/RoomChest", {0, 4}, {Cell - 20, Cell - 20}, 56, "room");
    pk::SceneObject& reward = Element(o, "Reward", {0, 0}, {Cell - 20, Cell - 20});
    pk::SceneObject& glow = Element(reward, "SkinEffect", {0, 14}, {170, 170});
    glow.AddComponent<pk::Image>("Sprites/Rewards/glow").SetRaycastTarget(false);
    pk::Image& icon = DialogParts::Icon(reward, "Icon", "", {0, 18}, {104, 104});
    MText& count = Label(reward, "Count", {0, -58}, {170, 44}, 34);
    count.SetColor(DialogParts::White);
    count.SetBold(true);
    reward.SetActive(false);
    // The glow is switched off apart from its parent, so showing the reward alone does not show
    // the glow as well.
    glow.SetActive(false);
    auto& item = o.AddComponent<ChestRoomItem>();
    // The button shares the object with the pedestal and the item, so the whole pedestal belongs
    // to the tap area, not just the chest drawing.
    item._button = pk::Ref<MButton>(o.AddComponent<MButton>());
    item._skeletonGraphic = pk::Ref<SkeletonUIControl>(chest);
    item._roomDialog = pk::Ref<ChestRoomDialog>(dialog);
    item._icon = pk::Ref<pk::Image>(icon);
    item._rewardCount = pk::Ref<MText>(count);
    item._rewardObject = pk::Ref<pk::SceneObject>(reward);
    item._skinEffect = pk::Ref<pk::SceneObject>(glow);
    return item;
}

// The dialog component sits on top, while its visible parts hang under the panel, which is also
// what it gets as its root.
void BuildRoom(pk::SceneObject& top) {
    DialogParts::FullScreen(top);
    pk::Image& floor = DialogParts::Sliced(top, "Panel", "Sprites/ChestRoom/floor", {44, 44, 44, 44}, {0, -10}, {690, 1130});
    pk::SceneObject& panel = floor.Owner();
    DialogParts::Band(panel, "Title", {0, 560}, {520, 100}, "ChestRoomTitle");

    pk::Image& prizeFrame = DialogParts::Sliced(panel, "Prize", "Sprites/ChestRoom/prize", {40, 30, 40, 30}, {0, 410}, {360, 130});
    MText& prizeLabel = Label(prizeFrame.Owner(), "Label", {0, 44}, {330, 40}, 26, "ChestRoomPrize");
    prizeLabel.SetColor(Gold);
    pk::Image& special = DialogParts::Icon(prizeFrame.Owner(), "Special", "", {-70, -12}, {80, 80});
    MText& specialText = Label(prizeFrame.Owner(), "Count", {50, -12}, {190, 50}, 36);
    specialText.SetColor(DialogParts::White);
    specialText.SetBold(true);

    pk::SceneObject& grid = Element(panel, "Chests", {0, 50}, {3 * Cell, 3 * Cell});

    pk::SceneObject& keys = Element(panel, "Keys", {0, -300}, {320, 90});
    // Collects the key pictures and not their slots, so hiding a key leaves its empty slot in
    // view.
    std::vector<pk::Ref<pk::SceneObject>> keyObjects;
    // Three slots match ChestRoomManager::FullCount, the most openings a room has at a time. They
    // stand at x -100, 0 and 100.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Slot" + std::to_string(i + 1);
        pk::Image& slot = DialogParts::Icon(keys, name.c_str(), "Sprites/ChestRoom/key_slot", {(i - 1) * 100.0f, 0}, {84, 84});
        pk::Image& key = DialogParts::Icon(slot.Owner(), "Key", "Sprites/Tile/key", {0, 0}, {60, 60});
        keyObjects.emplace_back(key.Owner());
    }

    MText& choose = Label(panel, "ChooseAChest", {0, -400}, {600, 60}, 38, "ChestRoomChoose");
    choose.SetColor(Gold);
    choose.SetBold(true);

    MButton& next = DialogParts::Button(panel, "NextBtn", {0, -480}, {320, 100}, "green", "ChestRoomNext");
    MButton& ad = DialogParts::Button(panel, "AdBtn", {125, -430}, {300, 100}, "orange", "ChestRoomMore", "Sprites/UserLevel/video");
    MButton& close = DialogParts::Button(panel, "CloseBtn", {-190, -430}, {240, 100}, "grey", "ChestRoomClose");
    // The Next button overlaps the other two, and those two overlap the line asking to choose a
    // chest. All three therefore start hidden, and what is shown together has to be chosen with
    // care.
    next.Owner().SetActive(false);
    ad.Owner().SetActive(false);
    close.Owner().SetActive(false);

    // Added before the chests are built, because each chest keeps a Ref to it.
    auto& dialog = top.AddComponent<ChestRoomDialog>();
    // The 9 has to agree with ChestRoomManager::ChestCount and with the three by three layout
    // worked out in Chest.
    for (int i = 0; i < 9; ++i) Chest(grid, i, dialog);
    dialog.root = pk::Ref<pk::SceneObject>(panel);
    dialog._adButtom = pk::Ref<MButton>(ad);
    dialog._closeButton = pk::Ref<MButton>(close);
    dialog._nextButton = pk::Ref<MButton>(next);
    dialog._chooseAChest = pk::Ref<pk::SceneObject>(choose.Owner());
    dialog._specialReward = pk::Ref<pk::Image>(special);
    dialog._rewardText = pk::Ref<MText>(specialText);
    dialog._keyObjects = std::move(keyObjects);
}

// Anchors at opposite corners with no size of their own stretch the object over its whole parent;
// the band is then placed within it.
void BuildKeySlots(pk::SceneObject& top) {
    auto& rect = pk::RectTransform::Of(top);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    pk::Image& band = DialogParts::Sliced(top, "Root", "Sprites/Panels/band", {36, 0, 36, 0}, {0, 300}, {330, 110});
    // The band lies over the running level and must not catch taps meant for the board.
    band.SetRaycastTarget(false);
    auto& root = top.AddComponent<ChestRoomRoot>();
    // The count is bound to the size of ChestRoomRoot::_keyItems; a fourth slot would write past
    // the array.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "KeyItem" + std::to_string(i + 1);
        pk::Image& slot = DialogParts::Icon(band.Owner(), name.c_str(), "Sprites/ChestRoom/key_slot", {(i - 1) * 98.0f, 4}, {84, 84});
        DialogParts::Icon(slot.Owner(), "Icon", "Sprites/Tile/key", {0, 0}, {60, 60});
        SkeletonUIControl& ring = Skeleton(slot.Owner(), "Ring", KeyItemInGame::SkeletonPath, {0, 0}, {84, 84}, 170);
        // The ring uses the same skeleton as the key on a piece. It starts hidden, which leaves
        // the still icon as the slot's picture.
        ring.Owner().SetActive(false);
        auto& key = slot.Owner().AddComponent<KeyItem>();
        key._skeletonGraphic = pk::Ref<SkeletonUIControl>(ring);
        root._keyItems[static_cast<std::size_t>(i)] = pk::Ref<KeyItem>(key);
    }
    // Both fields refer to the band, not to top, which carries the component. Hiding the band
    // therefore leaves ChestRoomRoot itself active.
    root._root = pk::Ref<pk::SceneObject>(band.Owner());
    root._rootNode = pk::Ref<pk::SceneObject>(band.Owner());
}

} // namespace

// The returned view has no numbers yet: call Initialized on it before ShowChestAnimation.
LevelChestView& BuildLevelChest(pk::SceneObject& parent) {
    pk::SceneObject& block = Element(parent, "LevelChest", {0, 0}, {560, 150});
    // LevelChestView::GetReward gives its dialog the same skin name, so change the two together.
    SkeletonUIControl& chest = Skeleton(block, "Chest", "Chests/LevelChest", {-190, 10}, {150, 150}, 52, "5");
    DialogParts::Sliced(block, "BarBack", "Sprites/Victory/bar_back", {18, 18, 18, 18}, {70, -10}, {360, 44}).SetRaycastTarget(false);
    pk::Image& fill = DialogParts::Icon(block, "BarFill", "Sprites/Victory/bar_fill", {70, -10}, {348, 32});
    // A filled image shows a share of its width, which LevelChestView::UpdateProgress sets: 4 of
    // 10 levels show 0.4 of the bar. The fill is 12 narrower than its back, which leaves a rim.
    fill.SetType(pk::Image::Type::Filled);
    fill.SetFillMethod(pk::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(0);
    MText& number = Label(block, "Progress", {70, 40}, {300, 44}, 32);
    number.SetBold(true);
    auto& view = block.AddComponent<LevelChestView>();
    view._ttNum = pk::Ref<MText>(number);
    view._imgProgress = pk::Ref<pk::Image>(fill);
    view._animChest = pk::Ref<SkeletonUIControl>(chest);
    return view;
}

// Uses the TemplatePath constants of the classes, so the registered name and the one they look up
// cannot drift apart.
void Register(pk::TemplateRegistry& templates) {
    templates.Register(std::string(ChestRoomDialog::TemplatePath), BuildRoom);
    templates.Register(std::string(ChestRoomRoot::TemplatePath), BuildKeySlots);
}

} // namespace ChestTemplates
