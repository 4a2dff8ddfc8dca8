/*
 * Asks the player to confirm giving up a challenge and shows the rewards at stake. The caller's
 * action travels from Open through SetInfo into _logic, which returns the reward rows in exchange
 * and holds the action until OnContinue. The close mark is wired past _logic, so dismissing the
 * box leaves the action unrun.
 */
#include "game/gameplay/dialogs/challenge/ChallengeLevelMakeSureBox.h"

#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"

#include <string>
#include <utility>

ChallengeLevelMakeSureBox* ChallengeLevelMakeSureBox::Open(std::function<void()> action) {
    ChallengeLevelMakeSureBox* box = UIMgr::AddTopNode<ChallengeLevelMakeSureBox>(TemplatePath);
    if (!box) return nullptr;
    // Filled before opening starts, so the cells never appear with the template's blank content.
    box->SetInfo(std::move(action));
    box->OpenSelf();
    return box;
}

void ChallengeLevelMakeSureBox::Awake() {
    DialogBase::Awake();
    if (MButton* button = continueBtn.Get())
        button->AddClick(MButton::VoidDelegate(this, &ChallengeLevelMakeSureBox::OnContinue));
}

void ChallengeLevelMakeSureBox::SetInfo(std::function<void()> action) {
    // The cell count goes along as the limit for the rows. With four cells and two full rows,
    // cells 0 and 1 are shown and cells 2 and 3 are switched off. A row with fewer than two values
    // also hides its cell, because both the id and the count are read from it.
    const StringExtend::IntTable rows = _logic.SetInfo(std::move(action), propItems.size());
    for (std::size_t i = 0; i < propItems.size(); ++i) {
        PropItem* cell = propItems[i].Get();
        if (!cell) continue;
        const bool shown = i < rows.size() && rows[i].size() >= 2;
        cell->Owner().SetActive(shown);
        if (shown) cell->SetInfo(rows[i][0], rows[i][1]);
    }
}

void ChallengeLevelMakeSureBox::OnContinue(MButton&) {
    // Giving up twice would skip a challenge the player never saw.
    if (IsClosing() || IsDisposed()) return;
    // The action runs while the box is still open; closing starts only afterwards, and from then
    // on the guard above stops further clicks.
    _logic.Continue();
    OnClose();
}

namespace {

// The start offset in MakeCell centres exactly this many cells; another count needs another
// offset.
constexpr int CellCount = 4;

PropItem& MakeCell(pk::SceneObject& parent, int index) {
    using namespace DialogParts;
    const std::string name = "PropItem" + std::to_string(index);
    // Centres fall at x = -210, -70, 70 and 210. With cells 120 wide that leaves gaps of 20, and
    // the outer edges at -270 and 270 fit the 600 wide row.
    pk::SceneObject& o = Element(parent, name.c_str(), {-210.0f + 140.0f * index, 0}, {120, 140});
    pk::SceneObject& iconObj = Element(o, "Icon", {0, 15}, {100, 100});
    auto& icon = iconObj.AddComponent<pk::Image>();
    icon.SetRaycastTarget(false);
    MText& number = Label(o, "Number", {0, -55}, {120, 36}, 26);
    number.SetColor(DialogParts::Ink);
    auto& cell = o.AddComponent<PropItem>();
    cell.iconImg = pk::Ref<pk::Image>(icon);
    cell.numberTex = pk::Ref<MText>(number);
    return cell;
}

} // namespace

void ChallengeLevelMakeSureBox::RegisterTemplate(pk::TemplateRegistry& templates) {
    using namespace DialogParts;
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        FullScreen(top);
        constexpr pk::Vector2 PanelSize{640, 660};
        pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, PanelSize);
        DialogParts::TitleBand(panel, PanelSize, "ChallengeGiveUpTitle");
        Label(panel, "Content", {0, 150}, {560, 90}, 28, "ChallengeGiveUpText").SetColor(DialogParts::Ink);
        pk::SceneObject& cells = Element(panel, "PropItems", {0, 20}, {600, 140});
        std::vector<pk::Ref<PropItem>> items;
        for (int i = 0; i < CellCount; ++i) items.emplace_back(MakeCell(cells, i));
        // Giving up loses the run: not drawn as the confirming green.
        MButton& next = DialogParts::Button(panel, "ContinueBtn", {0, -220}, {300, 96}, "orange", "ChallengeGiveUp");
        MButton& close = DialogParts::CloseMark(panel, PanelSize);

        auto& box = top.AddComponent<ChallengeLevelMakeSureBox>();
        box.root = pk::Ref<pk::SceneObject>(panel);
        // The order is kept: SetInfo pairs cell i with row i.
        box.propItems = std::move(items);
        box.continueBtn = pk::Ref<MButton>(next);
        const pk::Ref<ChallengeLevelMakeSureBox> self(box);
        close.AddClick(MButton::VoidDelegate(self, [self](MButton& button) { self->OnTouchCloseBtn(button); }));
    });
}
