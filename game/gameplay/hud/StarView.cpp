/*
 * Flies stars along a curve to the counter icon and reports each landing through a callback.
 * FlyStar starts FlyRoutine as a coroutine, which takes a star object per number from the pool in
 * _stars and hands it to a tween; the tween's end switches the star off, and that makes it free
 * for the next flight. A number that cannot get a star is still reported, so the caller's sums do
 * not depend on the visuals.
 */
#include "game/gameplay/hud/StarView.h"

#include "game/core/util/BezierTweenExtend.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

#include <string>
#include <utility>

namespace GameScene_Star {

void StarView::Init() {
    std::erase_if(_stars, [](const pk::Ref<pk::SceneObject>& star) { return !star; });
}

void StarView::SetStarNumber(int number) {
    if (MText* text = valueTex.Get()) text->SetText(std::to_string(number));
}

void StarView::FlyStar(float duration, std::vector<int> numbers, pk::Vector3 position, std::function<void(int)> callback) {
    StartCoroutine(FlyRoutine(duration, std::move(numbers), position, std::move(callback)));
}

// The parameters are taken by value because the routine suspends between stars and must still own
// them when it resumes.
pk::Routine StarView::FlyRoutine(float duration, std::vector<int> numbers, pk::Vector3 start,
                                 std::function<void(int)> callback) {
    pk::SceneObject* space = rootNode.Get();
    pk::SceneObject* icon = iconTf.Get();
    if (!space || !icon) {
        // Nothing to fly to: every star lands at once, so totals stay right.
        for (int number : numbers)
            if (callback) callback(number);
        co_return;
    }
    const pk::Vector3 p0 = space->GetTransform().InverseTransformPoint(start);
    const pk::Vector3 p3 = space->GetTransform().InverseTransformPoint(icon->GetTransform().Position());
    // The curve first dips below the start, then rises to the icon: from (0, 0) to (400, 900) the
    // control points are (0, -200) and (200, -200).
    const pk::Vector3 p1{p0.x, p0.y - Dip, 0};
    const pk::Vector3 p2{(p0.x + p3.x) / 2, p0.y - Dip, 0};
    for (int number : numbers) {
        pk::SceneObject* star = _GetStar();
        if (!star) {
            if (callback) callback(number);
            continue;
        }
        star->GetTransform().SetLocalPosition(p0);
        // The tween outlives this loop step, so it holds a Ref and checks it on landing.
        const pk::Ref<pk::SceneObject> flying(star);
        BezierTweenExtend::LocalBezierMove(star->GetTransform(), duration, p0, p1, p2, p3)
            .SetId(FlyTweenId)
            .OnComplete([flying, number, callback] {
                if (pk::SceneObject* s = flying.Get()) s->SetActive(false);
                if (callback) callback(number);
            });
        co_await pk::Seconds{StarInterval};
    }
}

// An inactive object counts as free, so it is activated before it is returned; otherwise the next
// call could hand out the same star. The pool grows only when every star in it is in flight.
pk::SceneObject* StarView::_GetStar() {
    for (const auto& star : _stars) {
        pk::SceneObject* s = star.Get();
        if (s && !s->ActiveSelf()) {
            s->SetActive(true);
            s->SetAsLastSibling();
            return s;
        }
    }
    pk::SceneObject* parent = starParentNode.Get();
    pk::SceneObject* made = parent ? GetEngine().Instantiate(starTemplate, parent) : nullptr;
    if (!made) {
        pk::Log::Error("star counter: no template \"" + starTemplate + "\" for a flying star");
        return nullptr;
    }
    _stars.emplace_back(*made);
    made->SetActive(true);
    made->SetAsLastSibling();
    return made;
}

void StarView::OnDestroy() {
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(FlyTweenId);
    _stars.clear();
}

} // namespace GameScene_Star
