/*
 * Builds the object tree of the victory screen and registers the builder under the dialog's path.
 * Build lays out one panel with a banner, the star cell, two alternative roots for normal and
 * challenge levels, and a row of next buttons shared by both. It then adds VictoryDialog to the
 * top object and hands it Refs to the parts. The start positions and hidden states matter to
 * VictoryDialog, whose Start and UpdateInfo switch and move these parts.
 */
#include "game/gameplay/dialogs/victory/VictoryDialog.h"
#include "game/meta/chests/ChestTemplates.h"
#include "game/meta/rewards/RewardDialogBase.h"
#include "game/ui/frame/DialogParts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Scenes::GameScene::Victory {
namespace {

using DialogParts::Element;
using DialogParts::Label;

constexpr float LatticeWidth = 84;
constexpr pk::Color Gold{1, 0.8f, 0.25f, 1};

// Makes a reward cell from the shared item template. Null when that template cannot be
// instantiated; the Ref made from it is then empty, which users such as ChallengeVictoryBox check
// for.
RewardItemBase* Cell(pk::SceneObject& parent, const char* name, pk::Vector2 at) {
    pk::SceneObject* cell = parent.GetEngine().Instantiate(RewardDialogBase::ItemTemplatePath, &parent);
    if (!cell) return nullptr;
    cell->SetName(name);
    pk::RectTransform::Of(*cell).SetAnchoredPosition(at);
    return cell->GetComponent<RewardItemBase>();
}

// Seven cells side by side, no gap between them, and the arrow above.
LeftRightMoveAdsCtl& MultiplierBar(pk::SceneObject& parent, pk::Vector2 at) {
    // Seven cells of 84 make the bar 588 wide, inside the panel's 660.
    pk::SceneObject& bar = Element(parent, "StarAdsMultiple", at, {7 * LatticeWidth, 150});
    std::vector<Lattice> cells;
    for (int i = 0; i < 7; ++i) {
        // Centres run from -252 to 252 with the fourth cell at 0. The first covers -294 to -210,
        // and the second starts at -210.
        const float centre = (i - 3) * LatticeWidth;
        const std::string name = "Lattice" + std::to_string(i + 1);
        const char* sprite = i == 3 ? "Sprites/Victory/lattice_top" : "Sprites/Victory/lattice";
        pk::Image& back = DialogParts::Icon(bar, name.c_str(), sprite, {centre, -20}, {LatticeWidth, 64});
        MText& label = Label(back.Owner(), "Text", {0, 2}, {LatticeWidth, 56}, 30);
        label.SetColor(DialogParts::White);
        label.SetBold(true);
        // The boundaries are x positions inside the bar. The multiple is left at 0 here; the seven
        // values stand in LeftRightMoveAdsCtl::_ayMultiple.
        cells.push_back({0, centre - LatticeWidth / 2, centre + LatticeWidth / 2, pk::Ref<MText>(label)});
    }
    // A child of the bar, so its local x can be compared with the cell boundaries directly.
    pk::SceneObject& arrow = Element(bar, "Arrow", {0, 40}, {44, 56});
    arrow.AddComponent<pk::Image>("Sprites/Victory/arrow").SetRaycastTarget(false);
    auto& control = bar.AddComponent<LeftRightMoveAdsCtl>();
    control.lattices = std::move(cells);
    control.arrowTra = pk::Ref<pk::SceneObject>(arrow);
    return control;
}

void Build(pk::SceneObject& top) {
    DialogParts::FullScreen(top);
    // LayOutRaisedRows later takes 300 off this height and moves the panel's direct children, so a
    // new child added here is shifted along with the others.
    pk::SceneObject& panel = DialogParts::Panel(top, {0, -20}, {660, 1000});

    pk::SceneObject& banner = Element(panel, "Banner", {0, 480}, {560, 170});
    banner.AddComponent<pk::Image>("Sprites/Victory/banner").SetRaycastTarget(false);
    MText& title = Label(banner, "Text", {0, 6}, {440, 80}, 40, "VictoryTitle");
    title.SetColor(DialogParts::White);
    title.SetBold(true);

    // The stars of the level; extra stars fly in from the video button.
    pk::SceneObject& rewardBlock = Element(panel, "Reward", {0, 300}, {400, 200});
    auto& reward = rewardBlock.AddComponent<VictoryRewardView>();
    reward.starItem = pk::Ref<RewardItemBase>(Cell(rewardBlock, "StarItem", {0, 0}));
    // Where the flying stars land, 14 above the cell's centre.
    reward.endPositionTf = pk::Ref<pk::SceneObject>(Element(rewardBlock, "End", {0, 14}, {10, 10}));
    pk::SceneObject& flyer = Element(rewardBlock, "StarIcon", {0, 0}, {70, 70});
    flyer.AddComponent<pk::Image>("Sprites/Props/Prop2").SetRaycastTarget(false);
    reward.starIconTemplate = pk::Ref<pk::SceneObject>(flyer);

    // Normal levels: the multiplier and its video, the level chest.
    pk::SceneObject& normal = Element(panel, "NormalRoot", {0, 0}, {660, 1000});
    LeftRightMoveAdsCtl& bar = MultiplierBar(normal, {0, 110});
    MButton& ad = DialogParts::Button(normal, "AdBtn", {0, -30}, {340, 104}, "orange", "", "Sprites/UserLevel/video");
    // Relies on Button naming its label object "Text"; a rename there would break this lookup.
    MText* multiple = ad.Owner().Find("Text")->GetComponent<MText>();
    multiple->SetFontSize(40);
    // Stands until the bar's callback, set in VictoryDialog::Start, writes its own value in the
    // same form.
    multiple->SetText("x 2");
    reward.startPositionTf = pk::Ref<pk::SceneObject>(ad.Owner());
    // The chest starts at -210 and is raised from here by UpdateInfo.
    pk::SceneObject& chestBox = Element(normal, "ChestBox", {0, -210}, {580, 170});
    DialogParts::Sliced(chestBox, "Back", "Sprites/Panels/slot", {30, 30, 30, 30}, {0, 0}, {580, 170}).SetRaycastTarget(false);
    LevelChestView& chest = ChestTemplates::BuildLevelChest(chestBox);
    MText& notice = Label(normal, "ChallengeNotice", {0, -330}, {560, 44}, 28, "VictoryChallengeNotice");
    notice.SetColor(pk::Color{0.85f, 0.3f, 0.3f, 1});
    notice.SetBold(true);
    // Shown by Start when the level after a normal win is a challenge.
    notice.Owner().SetActive(false);
    // Shares the height of the next buttons, -410, but hangs on the normal root, so
    // LayOutRaisedRows has to move it separately from them.
    MButton& home = DialogParts::Button(normal, "HomeBtn", {-200, -410}, {180, 100}, "grey", "VictoryHome");

    // Challenge levels: their reward list and the triple video.
    pk::SceneObject& challenge = Element(panel, "ChallengeRoot", {0, 0}, {660, 1000});
    pk::SceneObject& boxObject = Element(challenge, "ChallengeVictoryBox", {0, 60}, {600, 300});
    MText& boxTitle = Label(boxObject, "Title", {0, 110}, {560, 56}, 34, "VictoryChallengeTitle");
    boxTitle.SetColor(Gold);
    boxTitle.SetBold(true);
    auto& box = boxObject.AddComponent<ChallengeVictoryBox>();
    // Cells sit at x -170, 0 and 170. Their number also limits the payout: SetInfo grants no row
    // beyond the last cell, so with four rows the fourth is left out.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "RewardItem" + std::to_string(i + 1);
        box.rewardItems.emplace_back(Cell(boxObject, name.c_str(), {(i - 1) * 170.0f, -20}));
    }
    DialogParts::Icon(boxObject, "StarIcon", "Sprites/Props/Prop2", {-40, -130}, {48, 48});
    MText& starCount = Label(boxObject, "StarCount", {30, -130}, {120, 48}, 34);
    starCount.SetColor(DialogParts::Ink);
    starCount.SetBold(true);
    box.starCount = pk::Ref<MText>(starCount);
    MButton& challengeAd = DialogParts::Button(challenge, "ChallengeAdBtn", {0, -190}, {380, 104}, "orange", "VictoryChallengeVideo",
                                               "Sprites/UserLevel/video");
    MButton& challengeHome = DialogParts::Button(challenge, "HomeBtn", {-200, -410}, {180, 100}, "grey", "VictoryHome");
    // Start switches the roots only for a win at the highest level, so a replay depends on this
    // one being hidden from the beginning.
    challenge.SetActive(false);

    pk::SceneObject& buttons = Element(panel, "Buttons", {0, -410}, {660, 110});
    // Both next buttons take the same place and only one is active at a time: this one first, the
    // other after UpdateInfo swaps them. A challenge win uses them too, as they hang on the panel
    // and not on a root.
    MButton& nextLine = DialogParts::Button(buttons, "NextLineBtn", {90, 0}, {300, 100}, "purple", "VictoryNext");
    MButton& next = DialogParts::Button(buttons, "NextBtn", {90, 0}, {300, 100}, "green", "VictoryNext");
    next.Owner().SetActive(false);

    auto& dialog = top.AddComponent<VictoryDialog>();
    // The panel, not the full-screen top object, is the root that LayOutRaisedRows resizes.
    dialog.root = pk::Ref<pk::SceneObject>(panel);
    dialog.homeButton = pk::Ref<MButton>(home);
    dialog.nextLineButton = pk::Ref<MButton>(nextLine);
    dialog.nextButton = pk::Ref<MButton>(next);
    dialog.adButton = pk::Ref<MButton>(ad);
    dialog.tfButtons = pk::Ref<pk::SceneObject>(buttons);
    dialog.multipleText = pk::Ref<MText>(*multiple);
    dialog.chestBoxTransform = pk::Ref<pk::SceneObject>(chestBox);
    dialog._clsLevelChest = pk::Ref<LevelChestView>(chest);
    dialog._clsReward = pk::Ref<VictoryRewardView>(reward);
    dialog._clsStarAdsMultiple = pk::Ref<LeftRightMoveAdsCtl>(bar);
    dialog.challengeNotice = pk::Ref<pk::SceneObject>(notice.Owner());
    dialog.challengeRoot = pk::Ref<pk::SceneObject>(challenge);
    dialog.normalRoot = pk::Ref<pk::SceneObject>(normal);
    dialog.challengeVictoryBox = pk::Ref<ChallengeVictoryBox>(box);
    dialog.challengeHomeButton = pk::Ref<MButton>(challengeHome);
    dialog.challengeAdButton = pk::Ref<MButton>(challengeAd);
}

} // namespace

// Must run before the first Create; without the entry no dialog is made and the game goes straight
// to the next level.
void VictoryDialog::RegisterTemplate(pk::TemplateRegistry& templates) { templates.Register(std::string(TemplatePath), Build); }

} // namespace Scenes::GameScene::Victory
