/*
 * Runs the screen after a won level, from booking the win to leaving for the next level or home.
 * Start does the bookkeeping once, in a fixed order: progress, then chest, then stars. After that
 * the buttons take over; their handlers set _leaving or _waitingVideo before an ad starts, and
 * Busy turns further taps away. Ads and the chest room answer later through callbacks, which hold
 * a Ref to the dialog and look it up again, as it may have gone by then.
 */
#include "game/gameplay/dialogs/victory/VictoryDialog.h"

#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/VictoryControl.h"
#include "game/meta/chests/ChestRoomDialog.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/SceneShells.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Scenes::GameScene::Victory {
namespace {

class VictorySeam final : public GameScene_Main::IVictoryDialog {
public:
    // Create's result can be dropped: when the template is missing, Create itself moves the game
    // on.
    void Show() override { VictoryDialog::Create(); }
};

} // namespace

void VictoryHandle::GameNext() {
    // The manager is looked up when the cover calls back, not at the click, so one that has gone
    // in between is skipped.
    BlackCutDialog::Show([] {
        if (GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I()) manager->Next();
    });
}

int VictoryHandle::GetStarNum() { return DB::User->SumStarLevel(); }

VictoryDialog* VictoryDialog::Create(std::shared_ptr<IVictoryHandle> handle) {
    auto* dialog = UIMgr::AddTopNode<VictoryDialog>(TemplatePath);
    if (!dialog) {
        pk::Log::Error("victory: no template \"Victory/VictoryDialog\"; going on to the next level");
        // With no dialog there is no button to leave the won level by, so the handle goes on at
        // once and the caller gets null.
        if (handle) handle->GameNext();
        return nullptr;
    }
    // Start asks the handle for the stars and counts 0 without one, so it is set before the dialog
    // opens.
    dialog->_clsHandle = std::move(handle);
    dialog->OpenSelf();
    return dialog;
}

void VictoryDialog::InstallSeam() {
    // Install keeps hold of an address, so the seam must outlive this call; calling again hands
    // over the same object.
    static VictorySeam seam;
    GameScene_Main::IVictoryDialog::Install(&seam);
}

void VictoryDialog::Awake() {
    DialogBase::Awake();
    // OnDestroy must take off this same key, object and method.
    EventMgr::On(LevelChestView::DoubleRewardKey, this, &VictoryDialog::UpdateInfo);
    if (MButton* b = homeButton.Get()) b->AddClick(MButton::VoidDelegate(this, &VictoryDialog::ClickHome));
    if (MButton* b = challengeHomeButton.Get()) b->AddClick(MButton::VoidDelegate(this, &VictoryDialog::ClickHome));
    if (MButton* b = nextButton.Get()) b->AddClick(MButton::VoidDelegate(this, &VictoryDialog::ClickNext));
    if (MButton* b = nextLineButton.Get()) b->AddClick(MButton::VoidDelegate(this, &VictoryDialog::ClickNext));
    if (MButton* b = adButton.Get()) b->AddClick(MButton::VoidDelegate(this, &VictoryDialog::ClickAdDouble));
    if (MButton* b = challengeAdButton.Get()) b->AddClick(MButton::VoidDelegate(this, &VictoryDialog::ClickChallengeAdDouble));
}

void VictoryDialog::Start() {
    AudioMgr::I().PlaySound("victory");
    if (_clsHandle) _clsHandle->Start();
    UserData::User& user = *DB::User;
    ChallengeLevelManager& challenge = ChallengeLevelManager::I();
    const int stars = _clsHandle ? _clsHandle->GetStarNum() : 0;
    // Only a win at the highest level moves progress. With MaxLv 7, winning normal level 7 makes
    // it 8, a challenge leaves it at 7, and a replay of level 5 skips the block and keeps the
    // template's normal layout.
    if (user.CurLv() == user.MaxLv()) {
        // Holds the answer for the level just won; the notice further down asks again once MaxLv
        // has gone up, and then it concerns the next level.
        const bool isChallenge = challenge.IsChallengeLevel();
        if (pk::SceneObject* o = normalRoot.Get()) o->SetActive(!isChallenge);
        if (pk::SceneObject* o = challengeRoot.Get()) o->SetActive(isChallenge);
        if (isChallenge) {
            // Fetches and grants the pending reward list, so it must come before the call that
            // settles the challenge.
            if (ChallengeVictoryBox* box = challengeVictoryBox.Get()) box->SetInfo(stars);
            if (LeftRightMoveAdsCtl* bar = _clsStarAdsMultiple.Get()) {
                bar->SetStop();
                bar->Owner().SetActive(false);
            }
            challenge.UpdateChallengeLevelInfo(false, true);
        } else {
            user.MaxLv(user.MaxLv() + 1);
            challenge.UpdateChallengeLevelInfo(false, false);
            if (pk::SceneObject* o = challengeNotice.Get()) o->SetActive(challenge.IsChallengeLevel());
        }
        LogEvent::I().Track("").Add("MaxLevel", user.MaxLv()).UserSet();
        pk::Log::Info("victory: level " + std::to_string(user.CurLv()) + (isChallenge ? " (a challenge)" : "") +
                      " won, the highest level is " + std::to_string(user.MaxLv()));
    }
    // MaxLv may already have been raised above, so 2 is what a first win of level 1 leaves behind.
    if (LevelChestView* chest = _clsLevelChest.Get()) chest->Initialized(user.MaxLv() == 2);
    if (VictoryRewardView* reward = _clsReward.Get()) {
        // Stands outside the level check, so replays and challenges bank their stars too. The
        // count must be set before GetReward banks it.
        reward->Initialized(stars);
        reward->GetReward();
    }
    if (LevelChestView* chest = _clsLevelChest.Get()) chest->ShowChestAnimation();
    if (LeftRightMoveAdsCtl* bar = _clsStarAdsMultiple.Get()) {
        // The callback holds the label rather than the dialog and checks it at each call.
        const pk::Ref<MText> text = multipleText;
        bar->CallBack = [text](int multiple) {
            if (MText* t = text.Get()) t->SetText("x " + std::to_string(multiple));
        };
    }
}

// Answers the level chest's double reward event by withdrawing the multiplier offer: the bar, its
// video button and the first next button go, the second next button takes over, and the chest
// rises from -210 to -76 within normalRoot.
void VictoryDialog::UpdateInfo() {
    if (MButton* b = nextLineButton.Get()) b->Owner().SetActive(false);
    if (LeftRightMoveAdsCtl* bar = _clsStarAdsMultiple.Get()) {
        bar->SetStop();
        bar->Owner().SetActive(false);
    }
    if (MButton* b = adButton.Get()) b->Owner().SetActive(false);
    if (MButton* b = nextButton.Get()) b->Owner().SetActive(true);
    if (pk::SceneObject* chest = chestBoxTransform.Get())
        pk::TweenManager::Current().LocalMoveY(chest->GetTransform(), ChestRaisedY, ChestMoveSeconds);
    LayOutRaisedRows();
}

// Without the multiplier and its video the rows would leave wide blank bands
// around the risen chest: they close up under the stars and the panel ends
// below the buttons.
void VictoryDialog::LayOutRaisedRows() {
    // The shrink and the child shifts below are relative, so a second run would add up: 1000 high
    // becomes 700, then 400. The flag is set only once both objects are found.
    if (_laidOutRaised) return;
    pk::SceneObject* panel = root.Get();
    pk::SceneObject* normal = normalRoot.Get();
    if (!panel || !normal) return;
    _laidOutRaised = true;
    auto moveY = [](pk::SceneObject* o, float y) {
        if (!o) return;
        auto& rect = pk::RectTransform::Of(*o);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
    };
    // The chest keeps its own risen place inside its root; the root carries it.
    const float normalY = RaisedChestY - ChestRaisedY;
    // normalY is 90 - (-76) = 166, so a chest at -76 in its root shows at 90 in the panel. The
    // notice and the home button live in the same root and have 166 taken off: -25 becomes -191,
    // -110 becomes -276. The next buttons hang on the panel and take their height as it is.
    moveY(normal, normalY);
    moveY(challengeNotice.Get(), RaisedNoticeY - normalY);
    if (MButton* home = homeButton.Get()) moveY(&home->Owner(), RaisedButtonsY - normalY);
    moveY(tfButtons.Get(), RaisedButtonsY);
    // Shrinking keeps the children's places about the panel's centre, which
    // rises by half the shrink: they move down as much to stay where they are.
    auto& rect = pk::RectTransform::Of(*panel);
    const pk::Vector2 size = rect.SizeDelta();
    rect.SetSizeDelta({size.x, size.y - PanelShrink});
    // With the template's panel at y -20 and 1000 high, the centre moves to 130 and the height to
    // 700: the top edge stays at 480 while the bottom rises from -520 to -220.
    rect.SetAnchoredPosition(rect.AnchoredPosition() + pk::Vector2{0, PanelShrink / 2});
    // Must follow the moves above, which give heights in the panel's first layout; run earlier,
    // the shift of normalRoot and the buttons would be overwritten.
    for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
        auto& child = pk::RectTransform::Of(panel->Child(i));
        child.SetAnchoredPosition(child.AnchoredPosition() - pk::Vector2{0, PanelShrink / 2});
    }
}

void VictoryDialog::CheckOpenChestRoom(std::function<void()> action) {
    // With enough keys the action is handed to the chest room; otherwise it runs at once, and an
    // empty one is ignored.
    if (DB::KeyChest->KeyCount() >= ChestRoomManager::FullCount) {
        ChestRoomDialog::Create(std::move(action));
        return;
    }
    if (action) action();
}

void VictoryDialog::GoNext() {
    // The shared handle is copied so that the next level can still start from the chest room's
    // callback after this dialog has gone.
    const std::shared_ptr<IVictoryHandle> handle = _clsHandle;
    const pk::Ref<VictoryDialog> self(this);
    CheckOpenChestRoom([handle, self] {
        if (handle) handle->GameNext();
        if (VictoryDialog* dialog = self.Get(); dialog && !dialog->IsClosing() && !dialog->IsDisposed()) dialog->OnClose();
    });
}

void VictoryDialog::ClickClose(MButton& button) { ClickHome(button); }

void VictoryDialog::ClickNext(MButton& button) {
    if (Busy()) return;
    // Set before the ad is asked for, so a second tap while it shows cannot start another road.
    _leaving = true;
    button.interactable(false);
    const pk::Ref<VictoryDialog> self(this);
    // The status is ignored: the player goes on however the ad ended.
    AdManager::I().ShowVictoryNextInterstitial(
        [self](const std::string&) {
            if (VictoryDialog* dialog = self.Get()) dialog->GoNext();
        },
        InterPlace::AdInterstitial, true);
}

void VictoryDialog::ClickHome(MButton&) {
    if (Busy()) return;
    _leaving = true;
    const pk::Ref<VictoryDialog> self(this);
    // Here the way home goes on even if the dialog has gone, since the inner callbacks capture
    // nothing of it. The cover is lifted once the main scene has loaded.
    AdManager::I().ShowOutsideInterstitial(
        [self](const std::string&) {
            if (VictoryDialog* dialog = self.Get(); dialog && !dialog->IsClosing()) dialog->OnClose();
            CheckOpenChestRoom([] {
                BlackCutDialog::Show([] { SceneMgr::LoadScene(SceneShells::MainScene, [] { BlackCutDialog::Hide(); }); });
            });
        },
        InterPlace::AdInterstitial, true);
}

void VictoryDialog::ClickAdDouble(MButton&) {
    if (Busy()) return;
    _waitingVideo = true;
    // Fixes the arrow at the tap, so the multiplier read after the video is the one the player
    // stopped on.
    if (LeftRightMoveAdsCtl* bar = _clsStarAdsMultiple.Get()) bar->SetStop();
    const pk::Ref<VictoryDialog> self(this);
    AdManager::I().ShowRewardedVideo(
        [self](const std::string& status) {
            VictoryDialog* dialog = self.Get();
            if (!dialog) return;
            // Cleared before the status is checked, so after a failed video the buttons work
            // again.
            dialog->_waitingVideo = false;
            if (status != AdManager::Succ) return;
            dialog->_leaving = true;
            WaitingDialog::Open(-1, -1, nullptr, false);
            LeftRightMoveAdsCtl* bar = dialog->_clsStarAdsMultiple.Get();
            // At 5 and 12 stars, StarAdsMultiple adds 48 to the 12 already banked; the fallback 1
            // adds none.
            const int multiple = bar ? bar->GetMultiple() : 1;
            VictoryRewardView* reward = dialog->_clsReward.Get();
            // Leads to GoNext directly, so a watched video is not followed by the interstitial of
            // ClickNext. The waiting cover is closed even if the dialog has gone.
            auto after = [self] {
                WaitingDialog::Close();
                if (VictoryDialog* d = self.Get()) d->GoNext();
            };
            if (reward) reward->StarAdsMultiple(multiple, after);
            else after();
        },
        AdRewardPlace::AdStarDouble);
}

void VictoryDialog::ClickChallengeAdDouble(MButton& button) {
    if (Busy()) return;
    _waitingVideo = true;
    const pk::Ref<VictoryDialog> self(this);
    const pk::Ref<MButton> pressed(&button);
    AdManager::I().ShowRewardedVideo(
        [self, pressed](const std::string& status) {
            VictoryDialog* dialog = self.Get();
            if (!dialog) return;
            // Must be cleared before ClickNext below, whose Busy check would otherwise turn the
            // call away. For the same reason _leaving is left for ClickNext to set.
            dialog->_waitingVideo = false;
            if (status != AdManager::Succ) return;
            const int stars = dialog->_clsHandle ? dialog->_clsHandle->GetStarNum() : 0;
            // Start has banked the stars once, so twice more makes them triple: 10 become 30. The
            // reward rows are paid just once more.
            UserData::GrantItem(PropID::Star, 2 * stars, ChallengeVictoryBox::Place);
            if (ChallengeVictoryBox* box = dialog->challengeVictoryBox.Get()) box->GetDoubleReward();
            if (MButton* b = pressed.Get()) dialog->ClickNext(*b);
        },
        AdRewardPlace::AdChallengeDouble);
}

void VictoryDialog::OnDestroy() {
    // Taken off before the base teardown, so the event cannot reach a destroyed dialog.
    EventMgr::Off(LevelChestView::DoubleRewardKey, this, &VictoryDialog::UpdateInfo);
    DialogBase::OnDestroy();
}

} // namespace Scenes::GameScene::Victory
