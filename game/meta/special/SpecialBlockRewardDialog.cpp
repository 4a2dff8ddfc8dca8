/*
 * Pays out the gold of a special block and shows it flying into the player's counter. The base
 * amount is granted as soon as the dialog is shown; the buttons decide only whether a watched
 * video adds more. Create calls Show and then opens the dialog, a click leads to PlayFlight, and
 * the last coin to land closes it. The counter runs on its own figures, from the gold held before
 * the grant to that figure plus the amount won, and doesn't read the bag again.
 */
#include "game/meta/special/SpecialBlockRewardDialog.h"

#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/effects/TweenMgr.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Counts as 0 while there is no bag, so the dialog can still show a figure.
std::int32_t GoldHeld() { return DB::Bag ? DB::Bag->GetProp(PropID::Money) : 0; }

void SetNumber(const pk::Ref<MText>& text, std::int32_t value) {
    if (MText* t = text.Get()) t->SetText(std::to_string(value));
}

// The centre of a UI element in the top layer's own space, where the flyers fly.
pk::Vector3 InTopLayer(pk::SceneObject* o) {
    if (!o) return {};
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre wherever the
    // element's pivot lies.
    const auto corners = pk::RectTransform::Of(*o).WorldCorners();
    const pk::Vector3 world{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    pk::SceneObject* top = UIMgr::TopRoot.Get();
    // Without a top layer the world position is returned unchanged; PlayFlight then skips the
    // flight anyway.
    return top ? top->GetTransform().InverseTransformPoint(world) : world;
}

} // namespace

SpecialBlockRewardDialog* SpecialBlockRewardDialog::Create(int rewards, Action callBack) {
    // Nothing to pay: a dialog would offer buttons that do nothing.
    if (rewards <= 0) return nullptr;
    SpecialBlockRewardDialog* dialog = UIMgr::AddTopNode<SpecialBlockRewardDialog>(TemplatePath);
    // On this path and the one for no reward, callBack is dropped without being run, so a caller
    // that waits for it must check for null.
    if (!dialog) return nullptr;
    // Show comes first so that the numbers are filled in and the gold is granted before the dialog
    // starts to open.
    dialog->Show(rewards, std::move(callBack));
    dialog->OpenSelf();
    return dialog;
}

void SpecialBlockRewardDialog::Show(int goldCount, Action callBack) {
    if (goldCount <= 0) return;
    _callBack = std::move(callBack);
    // Read before the grant at the end of this method. With 100 held and a reward of 20 the
    // counter starts at 100; read after the grant it would start at 120 and the flight would count
    // the 20 twice.
    _goldCount = GoldHeld();
    _rewardCount = goldCount;
    // Until the bar reports a multiplier, the video button is worth the plain amount.
    _adMultiple = 1;
    ShowGold(_goldCount);
    SetNumber(rewardCount, goldCount);
    SetNumber(rewardCount2, goldCount);
    SetNumber(adMultipleCountTexT, goldCount);

    if (::LeftRightMoveAdsCtl* bar = LeftRightMoveAdsCtl.Get()) {
        const pk::Ref<SpecialBlockRewardDialog> self(this);
        // The bar keeps this function, so it holds a Ref and checks it on each call rather than
        // relying on the dialog still being there.
        bar->CallBack = [self](int multiple) {
            SpecialBlockRewardDialog* dialog = self.Get();
            if (!dialog) return;
            dialog->_adMultiple = multiple;
            SetNumber(dialog->adMultipleCountTexT, static_cast<std::int32_t>(multiple * dialog->_rewardCount));
        };
    }
    // AddClick runs once per dialog even if Show is called again; a second handler would react to
    // the same press.
    if (!_bound) {
        _bound = true;
        if (MButton* b = getBtn.Get()) b->AddClick(MButton::VoidDelegate(this, &SpecialBlockRewardDialog::ClickGet));
        if (MButton* b = adMultipleBtn.Get())
            b->AddClick(MButton::VoidDelegate(this, &SpecialBlockRewardDialog::ClickAdMultiple));
    }
    // Paid here and not on a click, so the gold is the player's even if the dialog goes away
    // without a button being pressed. ClickGet therefore grants nothing and only plays the flight.
    UserData::GrantItem(PropID::Money, goldCount, Place, false);
}

// Both buttons switch together, so that starting one way of collecting rules out the other.
void SpecialBlockRewardDialog::SetButtons(bool interactable) {
    if (MButton* b = getBtn.Get()) b->interactable(interactable);
    if (MButton* b = adMultipleBtn.Get()) b->interactable(interactable);
}

void SpecialBlockRewardDialog::ClickGet(MButton&) {
    if (_flying || IsClosing()) return;
    SetButtons(false);
    PlayFlight(_rewardCount);
}

void SpecialBlockRewardDialog::ClickAdMultiple(MButton&) {
    // Tested before anything is stopped or disabled, so with no video ready the press leaves the
    // dialog as it was.
    if (_flying || IsClosing() || !AdManager::I().IsRewardedVideoOk()) return;
    // The success path reads _adMultiple only after the video, and a bar still moving would go on
    // overwriting the value the player stopped at.
    if (::LeftRightMoveAdsCtl* bar = LeftRightMoveAdsCtl.Get()) bar->SetStop();
    SetButtons(false);
    const pk::Ref<SpecialBlockRewardDialog> self(this);
    // Copied so that the grant in the callback does not have to read the amount from a dialog that
    // may be gone.
    const std::int32_t amount = _rewardCount;
    AdManager::I().ShowRewardedVideo(
        [self, amount](const std::string& status) {
            SpecialBlockRewardDialog* dialog = self.Get();
            if (status != AdManager::Succ) {
                // The gold paid at the opening stays; the player may try again or take it.
                if (dialog) dialog->SetButtons(true);
                return;
            }
            // A bar that reported nothing, or less than 1, still pays the amount.
            const float multiple = std::max(1.0f, dialog ? dialog->_adMultiple : 1.0f);
            const auto whole = static_cast<std::int32_t>(multiple);
            // One share was already paid in Show, so only the rest is due. A reward of 20 at
            // multiplier 3 adds 20 * 2 = 40 here, 60 in all, and the flight below shows the full
            // 60. At multiplier 1 nothing is added.
            if (whole > 1) UserData::GrantItem(PropID::Money, amount * (whole - 1), Place, false);
            if (dialog) dialog->PlayFlight(static_cast<std::int32_t>(multiple * static_cast<float>(amount)));
        },
        AdRewardPlace::AdRewardItem);
}

void SpecialBlockRewardDialog::ShowGold(std::int32_t gold) {
    // Kept apart from the label because each landing coin adds its step to this value.
    _shownGold = gold;
    SetNumber(goldNumber, gold);
}

void SpecialBlockRewardDialog::PlayFlight(std::int32_t count) {
    // From here on both click handlers return early, so a second flight cannot start.
    _flying = true;
    // About one coin for two gold, at least 1 and at most 40. A count of 60 gives 30 coins worth 2
    // each; 1 still gives one coin, which also keeps n from being zero in the division below.
    const int n = std::clamp(count / 2, 1, 40);
    // Whole division can leave a remainder: 100 gold gives 40 coins of 2, so 39 landings add 78
    // and the last one jumps to the full 100.
    const std::int32_t step = count / n;
    const std::int32_t end = _goldCount + count;

    BezierFlyerInfo info;
    info.p1 = InTopLayer(startPositionTf.Get());
    info.p3 = InTopLayer(endPositionTf.Get());
    // The middle point is halfway across but already at the end's height, so the path bends
    // instead of running straight.
    info.p2 = {info.p1.x + (info.p3.x - info.p1.x) * 0.5f, info.p3.y, 0};
    info.offH = {-100, 100};
    info.count = n;
    info.duration = FlightSeconds;

    // Shared through a pointer because the callback is copied; a counter held by value would start
    // afresh in each copy and might never reach n.
    auto landed = std::make_shared<int>(0);
    const pk::Ref<SpecialBlockRewardDialog> self(this);
    auto arrive = [self, landed, n, step, end] {
        SpecialBlockRewardDialog* dialog = self.Get();
        if (!dialog) return;
        if (++*landed < n) {
            dialog->ShowGold(dialog->_shownGold + step);
            return;
        }
        // The last coin shows the exact total, whatever the steps left over.
        dialog->ShowGold(end);
        // Closing hangs on the nth landing, so arrive has to run exactly n times on each path
        // below.
        dialog->OnClose();
    };
    pk::SceneObject* icon = starIconTemplate.Get();
    // With nothing to fly, the landings run at once: the counter still reaches its total and the
    // dialog still closes.
    if (!icon || !UIMgr::TopRoot.Get()) {
        for (int i = 0; i < n; ++i) arrive();
        return;
    }
    icon->SetActive(true);
    TweenMgr::BezierFlyer(*icon, info, Callback<void()>(arrive), std::string(TweenEventStarMult));
    // The icon is active only for the length of the call above, so the template itself does not
    // stay visible on the dialog.
    icon->SetActive(false);
}

namespace {

constexpr pk::Vector2 kPanel{620, 820};
constexpr float kCellWidth = 72;

pk::SceneObject& Coin(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size) {
    return DialogParts::Icon(parent, name, "Sprites/UserLevel/coin", at, size).Owner();
}

MText& Amount(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float font, pk::Color color) {
    MText& label = DialogParts::Label(parent, name, at, size, font);
    label.SetColor(color);
    label.SetBold(true);
    return label;
}

// The caption (and its icon) move up to leave room for the coin and amount below.
void RaiseCaption(MButton& button) {
    for (const char* name : {"Text", "Icon"}) {
        // A button made without an icon has no such child, so a name that isn't found is passed
        // over.
        if (pk::SceneObject* o = button.Owner().Find(name)) {
            pk::RectTransform& rect = pk::RectTransform::Of(*o);
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, 24});
        }
    }
}

::LeftRightMoveAdsCtl& Bar(pk::SceneObject& panel) {
    using namespace DialogParts;
    pk::SceneObject& o = Element(panel, "MultiplierBar", {0, -90}, {7 * kCellWidth + 20, 120});
    auto& bar = o.AddComponent<::LeftRightMoveAdsCtl>();
    // Half the width of the seven cells: -252. Cell 0 then spans -252 to -180 with its centre at
    // -216, and cell 3, which has its own sprite, is centred on 0.
    const float left = -3.5f * kCellWidth;
    for (int i = 0; i < 7; ++i) {
        const float x = left + kCellWidth * (i + 0.5f);
        const std::string name = "Lattice" + std::to_string(i);
        pk::Image& cell = DialogParts::Sliced(o, name.c_str(), i == 3 ? "Sprites/Special/cell_top" : "Sprites/Special/cell",
                                              {12, 12, 12, 12}, {x, -12}, {kCellWidth - 4, 64});
        cell.SetRaycastTarget(false);
        MText& text = Amount(cell.Owner(), "Text", {0, 0}, {kCellWidth, 60}, 28, DialogParts::White);
        // The boundaries use the full 72 although the image is drawn 4 narrower, so neighbouring
        // cells share an edge and the arrow meets no gap. The multiple is only a 0 at this point.
        bar.lattices.push_back({0, left + kCellWidth * i, left + kCellWidth * (i + 1), pk::Ref<MText>(text)});
    }
    // The arrow is a child of the same object as the cells, so its x can be compared directly with
    // their boundaries.
    bar.arrowTra = pk::Ref<pk::SceneObject>(DialogParts::Icon(o, "Arrow", "Sprites/Special/pointer", {left, 40}, {44, 44}).Owner());
    return bar;
}

} // namespace

void SpecialBlockRewardDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        using namespace DialogParts;
        FullScreen(top);
        pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, kPanel);
        DialogParts::Band(panel, "Title", {0, kPanel.y / 2 - 20}, {460, 100}, "SpecialRewardTitle");

        pk::SceneObject& held = DialogParts::Sliced(panel, "GoldHeld", "Sprites/Panels/slot", {30, 30, 30, 30},
                                                    {0, 300}, {240, 64}).Owner();
        pk::SceneObject& heldCoin = Coin(held, "Coin", {-86, 0}, {52, 52});
        MText& gold = Amount(held, "Gold", {20, 0}, {170, 56}, 34, DialogParts::Ink);

        pk::SceneObject& block = DialogParts::Icon(panel, "Block", "Sprites/Special/goldblock", {0, 150}, {180, 180}).Owner();
        MText& reward2 = Amount(panel, "Reward", {0, 30}, {300, 64}, 48, pk::Color{0.85f, 0.55f, 0.05f, 1});

        ::LeftRightMoveAdsCtl& bar = Bar(panel);

        MButton& get = DialogParts::Button(panel, "GetBtn", {-150, -280}, {250, 120}, "green", "SpecialRewardGet");
        RaiseCaption(get);
        Coin(get.Owner(), "Coin", {-36, -22}, {40, 40});
        MText& reward = Amount(get.Owner(), "Amount", {24, -22}, {110, 48}, 32, DialogParts::White);

        MButton& ad = DialogParts::Button(panel, "AdBtn", {150, -280}, {250, 120}, "orange", "SpecialRewardVideo",
                                          "Sprites/UserLevel/video");
        RaiseCaption(ad);
        Coin(ad.Owner(), "Coin", {-20, -22}, {40, 40});
        MText& multiplied = Amount(ad.Owner(), "Amount", {40, -22}, {110, 48}, 32, DialogParts::White);

        pk::SceneObject& flyer = Coin(top, "GoldIcon", {0, 0}, {56, 56});
        // Stays hidden until PlayFlight uses it as the source for the flying coins.
        flyer.SetActive(false);

        auto& dialog = top.AddComponent<SpecialBlockRewardDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        dialog.goldNumber = pk::Ref<MText>(gold);
        dialog.rewardCount2 = pk::Ref<MText>(reward2);
        dialog.rewardCount = pk::Ref<MText>(reward);
        dialog.adMultipleCountTexT = pk::Ref<MText>(multiplied);
        dialog.LeftRightMoveAdsCtl = pk::Ref<::LeftRightMoveAdsCtl>(bar);
        dialog.getBtn = pk::Ref<MButton>(get);
        dialog.adMultipleBtn = pk::Ref<MButton>(ad);
        // The flight runs from the block's picture to the coin beside the held gold, the counter
        // that rises as the coins land.
        dialog.startPositionTf = pk::Ref<pk::SceneObject>(block);
        dialog.endPositionTf = pk::Ref<pk::SceneObject>(heldCoin);
        dialog.starIconTemplate = pk::Ref<pk::SceneObject>(flyer);
    });
}
