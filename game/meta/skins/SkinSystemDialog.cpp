/*
 * Builds the skin board and turns the player's choice there into the current skin. Opening copies
 * the current skin into SkinManager's pending selection, the cells then change only that
 * selection, and the close button commits it. The board and its rows are separate templates: the
 * scroll list makes rows by template path, so both must be registered before the board is opened.
 */
#include "game/meta/skins/SkinSystemDialog.h"

#include "game/meta/rewards/MetaParts.h"
#include "game/meta/skins/SkinManager.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

SkinSystemDialog* SkinSystemDialog::Open() {
    SkinSystemDialog* dialog = UIMgr::AddTopNode<SkinSystemDialog>(TemplatePath);
    if (dialog) dialog->OpenSelf();
    return dialog;
}

void SkinSystemDialog::Awake() {
    DialogBase::Awake();
    SkinManager& skins = SkinManager::I();
    // Seeds the selection so that the in-use mark starts on the current skin and closing without a
    // tap keeps it. It comes before ResetItems, whose cells read the selection as they are drawn;
    // no event is needed, since this board has no rows yet.
    skins.SetCacheSkinID(skins.CurrentSkinID(), false);
    if (MButton* button = _closeButton.Get()) button->AddClick(MButton::VoidDelegate(this, &SkinSystemDialog::OnCloseButton));
    // Rounds up so that a part-filled last row is still made: 7 skins give (7 + 2) / 3 = 3 rows, 6
    // give 2.
    const int rows = (static_cast<int>(skins.SkinInfos().size()) + CellsPerRow - 1) / CellsPerRow;
    if (SkinScrollView* list = _skinScrollView.Get(); list && rows > 0) list->ResetItems(rows);
}

void SkinSystemDialog::OnCloseButton(MButton& button) {
    // A second press while the dialog is going away must not commit the selection again.
    if (IsClosing() || IsDisposed()) return;
    // Committed before the close begins; a dialog that goes away by another path leaves the
    // current skin as it was.
    SkinManager::I().UpdateCurrentSkinID();
    OnTouchCloseBtn(button);
}

namespace {

using DialogParts::Element;

// 16 units taller than a cell, which leaves a gap between one row and the next.
constexpr float kRowHeight = 236;
constexpr pk::Vector2 kCell{188, 220};

SkinItemInBoard& MakeCell(pk::SceneObject& row, int index) {
    const std::string name = "Skin" + std::to_string(index);
    // Centres fall at -200, 0 and 200 for the three cells of a row, so cells 188 wide stand 12
    // apart.
    pk::SceneObject& o = Element(row, name.c_str(), {-200.0f + 200.0f * static_cast<float>(index), 0}, kCell);
    // The slot itself is the select button.
    pk::Image& slot = DialogParts::Sliced(o, "Slot", "Sprites/Panels/slot", {30, 30, 30, 30}, {0, 0}, kCell);
    pk::SceneObject& iconObj = Element(o, "Icon", {0, 18}, {146, 146});
    auto& icon = iconObj.AddComponent<UIGrayscaleImage>();
    // The icon lies over the slot, so it must let touches through to the select button there.
    icon.SetRaycastTarget(false);
    pk::Image& lock = DialogParts::Icon(o, "Lock", "Sprites/Gifts/padlock", {kCell.x / 2 - 46, -16}, {60, 72});
    pk::SceneObject& mark = Element(o, "Using", {0, 0}, kCell);
    // The frame covers the whole slot when shown; as a raycast target it would take the presses
    // meant for the slot.
    DialogParts::Sliced(mark, "Frame", "Sprites/Panels/slot_using", {30, 30, 30, 30}, {0, 0}, kCell).SetRaycastTarget(false);
    DialogParts::Icon(mark, "Tick", "Sprites/Panels/using", {kCell.x / 2 - 22, kCell.y / 2 - 22}, {60, 60});
    MButton& ad = DialogParts::Button(o, "AdButton", {0, -kCell.y / 2 + 24}, {164, 58}, "orange", "SkinAdGet",
                                      "Sprites/UserLevel/video");
    // The select button sits on the slot's own object while the video button is a separate one
    // above it, so each has its own click handler.
    MButton& select = slot.Owner().AddComponent<MButton>();
    select.mPenetrate = true;
    ad.mPenetrate = true;

    auto& cell = o.AddComponent<SkinItemInBoard>();
    cell._icon = pk::Ref<UIGrayscaleImage>(icon);
    cell._using = pk::Ref<pk::SceneObject>(mark);
    cell._lockMark = pk::Ref<pk::SceneObject>(lock.Owner());
    cell._adButton = pk::Ref<MButton>(ad);
    cell._selectedButton = pk::Ref<MButton>(select);
    return cell;
}

} // namespace

void SkinSystemDialog::RegisterTemplates(pk::TemplateRegistry& templates) {
    templates.Register(std::string(RowTemplatePath), [](pk::SceneObject& top) {
        pk::RectTransform::Of(top).SetSizeDelta({600, kRowHeight});
        auto& row = top.AddComponent<SkinItemRootInBoard>();
        // The scroll list takes a row's size from this field, so it has to match the size set on
        // the rectangle above.
        row.height = kRowHeight;
        // The order of adding matters: a cell's place in _skinItems is its offset within the row's
        // catalogue entries, so the cells must go in from left to right.
        for (int i = 0; i < CellsPerRow; ++i) row._skinItems.emplace_back(MakeCell(top, i));
    });
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        using namespace DialogParts;
        FullScreen(top);
        pk::SceneObject& panel = DialogParts::Panel(top, {0, -10}, {660, 1060});
        DialogParts::Band(panel, "Title", {0, 500}, {460, 100}, "SkinBoardTitle");

        auto [viewport, content, scroll] = MetaParts::VerticalScrollArea(panel, {0, 20}, {620, 820}, 600);
        auto& list = viewport.AddComponent<SkinScrollView>();
        // The list creates its rows from this path, so it must be the one the row template was
        // registered under.
        list.Parameters.skinItemRoot = std::string(RowTemplatePath);
        list.Parameters.scrollRect = pk::Ref<pk::ScrollRect>(scroll);
        list.Parameters.viewport = pk::Ref<pk::SceneObject>(viewport);
        list.Parameters.content = pk::Ref<pk::SceneObject>(content);

        MButton& close = DialogParts::Button(panel, "CloseBtn", {0, -450}, {320, 104}, "green", "SkinBoardDone");

        auto& dialog = top.AddComponent<SkinSystemDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        dialog._skinScrollView = pk::Ref<SkinScrollView>(list);
        dialog._closeButton = pk::Ref<MButton>(close);
    });
}
