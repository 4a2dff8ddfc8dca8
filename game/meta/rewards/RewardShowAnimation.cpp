/*
 * Starts the tweens that bring reward cells and buttons on screen; both functions return at once,
 * and the callbacks hold Refs so that an object destroyed meanwhile is skipped.
 */
#include "game/meta/rewards/RewardShowAnimation.h"

#include "platform/engine/Ref.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace RewardShowAnimation {

void MoveCellIn(pk::SceneObject& cell, pk::Vector2 from, float seconds, float delay) {
    pk::TweenManager& tweens = pk::TweenManager::Current();
    auto& rect = pk::RectTransform::Of(cell);
    // The laid-out position has to be read before the next line overwrites it with the start.
    const pk::Vector2 place = rect.AnchoredPosition();
    rect.SetAnchoredPosition(from);
    const pk::Ref<pk::SceneObject> target(cell);
    // share runs from 0 to 1: from x -300 to a place at 100, a share of 0.25 gives -300 + 400 *
    // 0.25 = -200.
    tweens.Count(0.0f, 1.0f, seconds, [target, from, place](float share) {
              if (pk::SceneObject* o = target.Get())
                  pk::RectTransform::Of(*o).SetAnchoredPosition(
                      {from.x + (place.x - from.x) * share, from.y + (place.y - from.y) * share});
          })
        .SetDelay(delay)
        .SetTarget(cell);
    tweens.Scale(cell.GetTransform(), 1.0f, seconds).SetDelay(delay);
}

void FadeInButtons(pk::CanvasGroup* buttons, float seconds, float delay) {
    if (!buttons) return;
    const pk::Ref<pk::CanvasGroup> group(buttons);
    pk::TweenManager::Current().Fade(*buttons, 1, seconds).SetDelay(delay).OnComplete([group] {
        if (pk::CanvasGroup* g = group.Get()) {
            g->SetInteractable(true);
            g->SetBlocksRaycasts(true);
        }
    });
}

} // namespace RewardShowAnimation
