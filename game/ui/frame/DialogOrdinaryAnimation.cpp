/*
 * Moves and fades a dialog's panel around the resting place that Init remembers. Open and Close
 * each build one sequence targeted at this component, so the inherited KillTweens can find it, and
 * fall back to the base's immediate callback when the dialog or its panel is gone. Pause and Reply
 * leave the position alone and only fade.
 */
#include "game/ui/frame/DialogOrdinaryAnimation.h"

#include "game/ui/frame/DialogBase.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

void DialogOrdinaryAnimation::Init(DialogBase& dialog) {
    _dialog = pk::Ref<DialogBase>(dialog);
    // Read once, before any move; reading it in Open could pick up a place halfway through an
    // animation.
    if (pk::SceneObject* root = dialog.root.Get()) _originalPosition = root->GetTransform().LocalPosition();
}

void DialogOrdinaryAnimation::Open(Action callback) {
    DialogBase* dialog = _dialog.Get();
    pk::SceneObject* root = dialog ? dialog->root.Get() : nullptr;
    if (!root) return DialogAnimation::Open(std::move(callback));
    pk::Transform& panel = root->GetTransform();
    const float x = panel.LocalPosition().x;
    const float y0 = _originalPosition.y;
    // With y0 = 50 the panel starts at 250, falls to 40 in 0.2 s and settles at 50 in another 0.1
    // s.
    panel.SetLocalPosition({x, y0 + DropHeight, 0});

    KillTweens();
    pk::TweenManager& tweens = pk::TweenManager::Current();
    pk::Sequence sequence = tweens.NewSequence();
    sequence.SetTarget(*this);
    if (pk::CanvasGroup* group = dialog->canvasGroup.Get()) sequence.Append(tweens.Fade(*group, 1, DropSeconds));
    // Join runs beside the fade just appended, so drop and fade share the same 0.2 s.
    sequence.Join(tweens.LocalMove(panel, {x, y0 - Overshoot, 0}, DropSeconds));
    sequence.Append(tweens.LocalMove(panel, {x, y0, 0}, SettleSeconds));
    sequence.AppendCallback([callback = std::move(callback)] { ActionExtend::InvokeSafe(callback); });
}

void DialogOrdinaryAnimation::Close(Action callback) {
    DialogBase* dialog = _dialog.Get();
    pk::SceneObject* root = dialog ? dialog->root.Get() : nullptr;
    if (!root) return DialogAnimation::Close(std::move(callback));
    pk::Transform& panel = root->GetTransform();
    const float x = panel.LocalPosition().x;
    const float y0 = _originalPosition.y;
    // A close during the opening starts from the resting height, wherever the panel was.
    panel.SetLocalPosition({x, y0, 0});

    KillTweens();
    pk::TweenManager& tweens = pk::TweenManager::Current();
    pk::Sequence sequence = tweens.NewSequence();
    sequence.SetTarget(*this);
    // With y0 = 50 and a canvas group, the panel dips to 40 in 0.1 s, then rises to 250 in 0.2 s
    // while fading.
    sequence.Append(tweens.LocalMove(panel, {x, y0 - Overshoot, 0}, SettleSeconds));
    if (pk::CanvasGroup* group = dialog->canvasGroup.Get()) sequence.Append(tweens.Fade(*group, 0, DropSeconds));
    sequence.Join(tweens.LocalMove(panel, {x, y0 + DropHeight, 0}, DropSeconds));
    sequence.AppendCallback([callback = std::move(callback)] { ActionExtend::InvokeSafe(callback); });
}

void DialogOrdinaryAnimation::FadeTo(float alpha, Action callback) {
    DialogBase* dialog = _dialog.Get();
    pk::CanvasGroup* group = dialog ? dialog->canvasGroup.Get() : nullptr;
    if (!group) return ActionExtend::InvokeSafe(callback);
    pk::TweenManager::Current().Fade(*group, alpha, FadeSeconds).OnComplete([callback = std::move(callback)] {
        ActionExtend::InvokeSafe(callback);
    });
}

void DialogOrdinaryAnimation::Pause(Action callback) { FadeTo(0, std::move(callback)); }

void DialogOrdinaryAnimation::Reply(Action callback) { FadeTo(1, std::move(callback)); }
