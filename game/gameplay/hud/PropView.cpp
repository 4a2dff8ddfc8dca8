/*
 * Drives a prop button from three sources: Init for the level's rules, the bag's update event for
 * the count, and clicks, which are passed on to the owner's callback. PropView holds the state and
 * the number animation, and calls the virtual RefreshStatus whenever the count or the rules
 * change. PropViewExtend answers that call by choosing the badge and deciding whether the icon
 * floats.
 */
#include "game/gameplay/hud/PropView.h"

#include "game/core/util/TweenExtend.h"
#include "game/player/DB.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/effects/UIGrayscaleImage.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace GameScene_Prop {

void PropView::Awake() {
    Self = pk::Ref<pk::SceneObject>(Owner());
    if (MButton* b = addButton.Get()) b->AddClick(MButton::VoidDelegate(this, &PropView::_ClickAdd));
    // The key is built from type, so type must be set before this runs. It is stored so that
    // OnDestroy removes the handler from the very same key.
    _updateKey = UserData::Bag::Key_Update(type);
    EventMgr::On(_updateKey, this, &PropView::_RefreshNumber);
}

void PropView::OnDestroy() {
    KillCountTweens();
    EventMgr::Off(_updateKey, this, &PropView::_RefreshNumber);
}

void PropView::KillCountTweens() {
    if (!pk::TweenManager::HasCurrent()) return;
    if (MText* t = numberTex.Get()) pk::TweenManager::Current().Kill(*t);
    pk::TweenManager::Current().Kill(*this);
}

void PropView::Init(bool free, bool locked, int unlockLv) {
    // A count animation still running would overwrite the number set below.
    KillCountTweens();
    if (pk::Image* mask = coolingMaskImg.Get()) mask->Owner().SetActive(false);
    IsCooling = false;
    IsStoppedUse = false;
    if (UIGrayscaleImage* image = useImage.Get()) image->SetGrayscale(false);
    IsFree = free;
    IsLocked = locked;
    const int count = DB::Bag ? DB::Bag->GetProp(type) : 0;
    if (locked) {
        if (MText* t = levelTex.Get()) t->SetText("Lv." + std::to_string(unlockLv));
    } else if (MText* t = numberTex.Get()) {
        t->SetText(std::to_string(count));
    }
    // Comes last because the override reads IsFree and IsLocked.
    RefreshStatus(count);
}

void PropView::_ClickAdd(MButton&) {
    // A click that gets through isn't checked against the count or the free state; that is left to
    // the callback.
    if (IsStoppedUse || IsCooling || IsLocked) return;
    if (ClickCallback) ClickCallback(type);
}

void PropView::StopUse(bool isStopped) {
    if (IsLocked || IsCooling || !coolingMaskImg || IsStoppedUse == isStopped) return;
    if (UIGrayscaleImage* image = useImage.Get()) image->SetGrayscale(isStopped);
    IsStoppedUse = isStopped;
}

// The text counts from last to end while the badges switch to end at once. For a change from 1 to
// 0, the plus sign of a prop that isn't free appears before the number has finished. Equal values
// skip the animation but still refresh the badges.
void PropView::_RefreshNumber(int last, int end) {
    if (IsLocked) return;
    KillCountTweens();
    if (last != end) {
        if (MText* t = numberTex.Get()) TweenExtend::CountTween(*t, last, end, CountSeconds);
    }
    RefreshStatus(end);
}

bool PropView::Cooling(float duration) {
    if (IsStoppedUse || IsLocked || !coolingMaskImg) return false;
    if (duration < 0) duration = coolingTime;
    StartCoroutine(CoolingRoutine(duration));
    return true;
}

pk::Routine PropView::CoolingRoutine(float duration) {
    pk::Image* mask = coolingMaskImg.Get();
    IsCooling = true;
    mask->Owner().SetActive(true);
    mask->SetFillAmount(1);
    const double start = GetEngine().GetClock().Time();
    while (true) {
        const double elapsed = GetEngine().GetClock().Time() - start;
        // With a duration of 3 and 1.5 seconds elapsed the mask is half full. A duration of 0
        // gives 0, which ends the loop on its first pass and avoids a division by zero.
        const float fill = duration > 0 ? std::clamp(static_cast<float>((duration - elapsed) / duration), 0.0f, 1.0f) : 0.0f;
        // The mask is fetched again on each pass, as it may have gone during the wait for the next
        // frame.
        if (pk::Image* live = coolingMaskImg.Get()) live->SetFillAmount(fill);
        if (fill <= 0) break;
        co_await pk::NextFrame{};
    }
    if (pk::Image* live = coolingMaskImg.Get()) live->Owner().SetActive(false);
    IsCooling = false;
}

void PropViewExtend::Awake() {
    PropView::Awake();
    _recordToken = EventMgr::On(HaveRecordKey, [this](bool hasStack) { UpdatePropAnimation(hasStack); });
}

void PropViewExtend::OnDestroy() {
    PropView::OnDestroy();
    KillFloat();
    EventMgr::Off(HaveRecordKey, _recordToken);
}

void PropViewExtend::Init(int lv, int unlockLv, std::function<void(PropID)> clickCallback) {
    // With an unlock level of 5, level 4 is locked, level 5 is free and level 6 draws on the bag's
    // count.
    const bool locked = lv < unlockLv;
    PropView::Init(lv == unlockLv, locked, unlockLv);
    ClickCallback = std::move(clickCallback);
    if (pk::SceneObject* o = lockNodeObj.Get()) o->SetActive(locked);
    if (MText* t = levelTex.Get()) t->Owner().SetActive(locked);
    if (UIGrayscaleImage* icon = propIcon.Get()) icon->SetGrayscale(locked);
    if (pk::SceneObject* o = unLockNodeObj.Get()) o->SetActive(!locked);
}

// Only the back prop reacts to the undo record; the event reaches the other props too and is
// ignored there.
void PropViewExtend::UpdatePropAnimation(bool hasStack) {
    if (type != PropID::Back) return;
    FloatUpOrDown(hasStack && IsFree);
}

// Shows one badge at a time: free wins, then the number if it is above 0, otherwise the plus sign.
// A locked prop is left alone, since Init has already set its lock display.
void PropViewExtend::RefreshStatus(int number) {
    if (IsLocked) return;
    if (pk::SceneObject* o = freeNodeObj.Get()) o->SetActive(IsFree);
    // The hammer floats whenever it is free. The back icon is only stopped here, because starting
    // it also depends on the undo record, which arrives through UpdatePropAnimation.
    if (type == PropID::Hammer)
        FloatUpOrDown(IsFree);
    else if (type == PropID::Back && !IsFree)
        FloatUpOrDown(false);
    const bool counted = !IsFree && number > 0;
    if (pk::SceneObject* o = numberNodeObj.Get()) o->SetActive(counted);
    if (pk::SceneObject* o = AddBackground.Get()) o->SetActive(counted);
    if (pk::SceneObject* o = addNodeObj.Get()) o->SetActive(!IsFree && number <= 0);
}

void PropViewExtend::KillFloat() {
    if (_floatTipSeq.IsActive()) _floatTipSeq.Kill();
    _floatTipSeq = pk::Sequence();
}

void PropViewExtend::FloatUpOrDown(bool isFree) {
    KillFloat();
    pk::SceneObject* icon = iconTran.Get();
    if (!icon) return;
    // A float killed midway leaves the icon off its place. The moves below are relative, so
    // without this reset each restart would begin from the leftover offset.
    icon->GetTransform().SetLocalPosition({0, 0, 0});
    if (!isFree || !pk::TweenManager::HasCurrent()) return;
    pk::TweenManager& tweens = pk::TweenManager::Current();
    pk::Transform& t = icon->GetTransform();
    _floatTipSeq = tweens.NewSequence();
    _floatTipSeq.SetTarget(t);
    _floatTipSeq.Append(tweens.LocalMoveBy(t, {0, FloatHeight, 0}, FloatSeconds));
    _floatTipSeq.AppendInterval(FloatPause);
    _floatTipSeq.Append(tweens.LocalMoveBy(t, {0, -FloatHeight, 0}, FloatSeconds));
    // Up and down cancel out, so endless loops don't drift. One loop takes 0.4 + 0.1 + 0.4 = 0.9
    // seconds.
    _floatTipSeq.SetLoops(-1);
}

// Shows the lock without the level text, unlike the lock that Init sets up.
void PropViewExtend::ForceLock() {
    if (pk::SceneObject* o = lockNodeObj.Get()) o->SetActive(true);
    if (UIGrayscaleImage* icon = propIcon.Get()) icon->SetGrayscale(true);
    if (pk::SceneObject* o = unLockNodeObj.Get()) o->SetActive(false);
    if (MText* t = levelTex.Get()) t->Owner().SetActive(false);
}

} // namespace GameScene_Prop
