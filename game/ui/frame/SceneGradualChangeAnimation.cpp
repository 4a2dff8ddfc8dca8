/*
 * Fades an old scene out, then destroys it and lets the new one take input. Play switches input
 * off on both first and leaves the rest to the end of the fade, with the caller's callback last.
 */
#include "game/ui/frame/SceneGradualChangeAnimation.h"

#include "game/core/util/SceneExtend.h"
#include "game/ui/frame/SceneMgr.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

namespace {

pk::CanvasGroup& InputOff(pk::SceneObject& scene) {
    auto& group = SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(scene);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    return group;
}

} // namespace

void SceneGradualChangeAnimation::Play(pk::SceneObject* oldScene, pk::SceneObject& newScene, Callback<void()> callback) {
    pk::CanvasGroup* oldGroup = oldScene ? &InputOff(*oldScene) : nullptr;
    pk::CanvasGroup& newGroup = InputOff(newScene);

    pk::TweenManager& tweens = pk::TweenManager::Current();
    pk::Sequence fade = tweens.NewSequence();
    if (oldGroup) fade.Append(tweens.Fade(*oldGroup, 0, FadeSeconds));

    // Either scene may be destroyed before the fade ends, so the completion holds Refs and checks
    // them.
    const pk::Ref<pk::SceneObject> oldRef(oldScene);
    const pk::Ref<pk::SceneObject> newRef(newScene);
    const pk::Ref<pk::CanvasGroup> newGroupRef(newGroup);
    fade.OnComplete([oldRef, newRef, newGroupRef, callback = std::move(callback)] {
        // Skipped when the old scene is already gone or queued for destruction.
        if (pk::SceneObject* old = oldRef.Get(); old && !old->IsPendingDestroy()) pk::Destroy(*old);
        // A later switch may already be fading this scene out; it stays deaf then.
        if (pk::CanvasGroup* group = newGroupRef.Get(); group && SceneMgr::GetCurScene() == newRef.Get()) {
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
        // Runs even when the new scene stays without input.
        ActionExtend::InvokeSafe(callback);
    });
}
