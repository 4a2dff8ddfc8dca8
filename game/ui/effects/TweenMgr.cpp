/*
 * Builds the interface's motion effects as tweens and sequences on the current TweenManager. The
 * flyer overloads end in Fly, which gives each copy its own sequence: wait its turn, show, follow
 * a curve, destroy itself and call back. They differ in how a copy is made: CopyImageCell rebuilds
 * an image, while a CellBuilder makes it under a hidden holder. The fade-and-move variants fill in
 * arguments for FadeMove, and the size tweens share SizeTween.
 */
#include "game/ui/effects/TweenMgr.h"

#include "game/core/util/BezierTweenExtend.h"
#include "game/core/util/MMath.h"
#include "game/core/util/SceneExtend.h"
#include "game/core/util/TweenExtend.h"
#include "game/ui/controls/MImage.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace {

bool IsZero(pk::Vector2 v) { return v.x == 0 && v.y == 0; }

// offH replaces p2.x, while offV is added to p2.y. With p2 (100, 50), offH (-20, 20) and offV (10,
// 30), x is drawn from -20 to 20 and y from 60 to 80. A (0, 0) pair leaves its axis at p2.
pk::Vector3 ControlPoint(const BezierFlyerInfo& info) {
    pk::Vector3 control = info.p2;
    if (!IsZero(info.offH)) control.x = pk::Random::Range(info.offH.x, info.offH.y);
    if (!IsZero(info.offV)) control.y += pk::Random::Range(info.offV.x, info.offV.y);
    return control;
}

// An image object of the sprite that takes no taps.
pk::SceneObject& MakeImageObject(pk::SceneObject& parent, const std::string& name, const std::string& sprite,
                                 bool active) {
    pk::SceneObject& object = parent.GetEngine().CreateObject(name, &parent);
    // Set before the image is added, so an object made hidden gets its components while inactive.
    object.SetActive(active);
    pk::RectTransform::Of(object);
    object.AddComponent<MImage>(sprite).SetRaycastTarget(false);
    return object;
}

// A copy of the cell's look, local placement and rectangle, made hidden.
pk::SceneObject* CopyImageCell(const pk::SceneObject& cell, pk::SceneObject& parent) {
    const pk::Image* image = cell.GetComponent<pk::Image>();
    if (!image) return nullptr;
    pk::SceneObject& copy = MakeImageObject(parent, cell.Name(), image->Sprite(), false);
    auto* copyImage = copy.GetComponent<MImage>();
    copyImage->SetColor(image->GetColor());
    copyImage->SetGreyscale(image->Greyscale());
    pk::RectTransform& rect = pk::RectTransform::Of(copy);
    if (const auto* source = cell.TransformAs<pk::RectTransform>()) {
        rect.SetPivot(source->Pivot());
        rect.SetSizeDelta(source->Size());
    }
    rect.SetLocalScale(cell.GetTransform().LocalScale());
    rect.SetLocalRotation(cell.GetTransform().LocalRotation());
    return &copy;
}

// Expects an inactive copy already under its final parent: p1, the control point and p3 are local
// to that parent, and the callback after the wait is what shows the copy.
void Fly(pk::SceneObject& copy, int i, const BezierFlyerInfo& info, const Callback<void()>& callback,
         const std::string& actionId) {
    copy.GetTransform().SetLocalPosition(info.p1);
    const pk::Vector3 control = ControlPoint(info);
    // Up to half a second is added at random, so copies can land in another order than they set
    // off.
    const float flight = pk::Random::Range(info.duration, info.duration + 0.5f);
    // The copy may be destroyed from elsewhere before the sequence ends, so the callbacks hold a
    // Ref and check it.
    const pk::Ref<pk::SceneObject> ref(copy);
    pk::Sequence sequence = pk::TweenManager::Current().NewSequence();
    // The easing covers the wait too, so a copy sets off later than its interval suggests. With a
    // wait of 0.3 s and a flight of 0.9 s, the eased time reaches 0.3 only after 0.6 s, as (0.6 /
    // 1.2) squared times 1.2 is 0.3.
    sequence.SetTarget(copy).SetId(actionId).SetEase(pk::Ease::InQuad);
    sequence.AppendInterval(info.interval * static_cast<float>(i));
    sequence.AppendCallback([ref] {
        if (pk::SceneObject* o = ref.Get()) o->SetActive(true);
    });
    sequence.Append(BezierTweenExtend::LocalBezierMove(copy.GetTransform(), flight, info.p1, control, info.p3));
    // The callback runs even when the copy is already gone, so a caller counting arrivals still
    // gets its count.
    sequence.OnComplete([ref, callback] {
        if (pk::SceneObject* o = ref.Get()) SceneExtend::DestroySelf(*o);
        ActionExtend::InvokeSafe(callback);
    });
}

// Callers make no copy when this gives null; the argument only names the method in the log.
pk::SceneObject* TopRoot(const char* what) {
    pk::SceneObject* root = UIMgr::TopRoot.Get();
    if (!root) pk::Log::Error(std::string("TweenMgr.") + what + ": no top layer root to fly in");
    return root;
}

} // namespace

void TweenMgr::BezierFlyer(pk::SceneObject& cell, const BezierFlyerInfo& info, Callback<void()> callback,
                           std::string actionId) {
    // Comes before the checks, so the cell itself is rescaled, and stays so, even when nothing
    // flies.
    if (info.scale > -1) SceneExtend::SetScale3(cell, info.scale);
    if (info.count <= 0) return;
    pk::SceneObject* root = TopRoot("BezierFlyer");
    if (!root) return;
    // Checked before the loop because CopyImageCell returns null for a cell without an image, and
    // the loop dereferences its result.
    if (!cell.GetComponent<pk::Image>()) {
        pk::Log::Error("TweenMgr.BezierFlyer: the cell \"" + cell.Name() + "\" has no image to copy");
        return;
    }
    for (int i = 0; i < info.count; ++i) Fly(*CopyImageCell(cell, *root), i, info, callback, actionId);
}

void TweenMgr::BezierFlyer(const CellBuilder& cell, const BezierFlyerInfo& info, Callback<void()> callback,
                           std::string actionId) {
    pk::SceneObject* root = TopRoot("BezierFlyer");
    if (!root) return;
    BezierFlyer(*root, cell, info, std::move(callback), std::move(actionId));
}

void TweenMgr::BezierFlyer(pk::SceneObject& layerRoot, const CellBuilder& cell, const BezierFlyerInfo& info,
                           Callback<void()> callback, std::string actionId) {
    if (info.count <= 0) return;
    if (!cell) {
        pk::Log::Error("TweenMgr.BezierFlyer: no cell to copy");
        return;
    }
    // Built under a hidden holder, a copy's components stay disabled until it
    // sets off; the holder stands apart so the layer holds copies only.
    pk::SceneObject& holder = layerRoot.GetEngine().CreateObject("BezierFlyerHolder");
    holder.SetActive(false);
    // The builder is the caller's code and runs while the holder exists, so the holder is looked
    // up again before it is destroyed.
    const pk::Ref<pk::SceneObject> holderRef(holder);
    for (int i = 0; i < info.count; ++i) {
        pk::SceneObject* copy = cell(holder);
        if (!copy) {
            pk::Log::Error("TweenMgr.BezierFlyer: the cell gave no copy");
            // Ends the launch only: copies already sent keep flying and still call back, so there
            // can be fewer callbacks than info.count.
            break;
        }
        // A template cannot be scaled before copying: each copy takes the scale.
        if (info.scale > -1) SceneExtend::SetScale3(*copy, info.scale);
        // Must come before the move out of the hidden holder; under the layer root an active copy
        // would show before its turn.
        copy->SetActive(false);
        copy->SetParent(&layerRoot, false);
        Fly(*copy, i, info, callback, actionId);
    }
    if (pk::SceneObject* h = holderRef.Get()) h->GetEngine().Destroy(*h);
}

void TweenMgr::BezierFlyerSprite(const std::string& sprite, const BezierFlyerInfo& info, Callback<void()> callback,
                                 std::string actionId) {
    pk::SceneObject* root = TopRoot("BezierFlyer");
    if (!root) return;
    pk::SceneObject& cell = MakeImageObject(*root, "BezierFlyerCell", sprite, false);
    cell.GetComponent<MImage>()->SetNativeSize();
    BezierFlyer(cell, info, std::move(callback), std::move(actionId));
    // The copies are all made when BezierFlyer returns and do not refer to this cell, so it can go
    // at once.
    cell.GetEngine().Destroy(cell);
}

TweenMgr::CellBuilder TweenMgr::CellOfTemplate(std::string path) {
    return [path = std::move(path)](pk::SceneObject& parent) { return parent.GetEngine().Instantiate(path, &parent); };
}

// The object is made active because the holder already hides it, and BezierFlyer deactivates it
// before moving it to the layer. The builder owns its sprite name and can be called repeatedly.
TweenMgr::CellBuilder TweenMgr::CellOfSprite(std::string sprite) {
    return [sprite = std::move(sprite)](pk::SceneObject& parent) {
        pk::SceneObject& object = MakeImageObject(parent, "BezierFlyerCell", sprite, true);
        object.GetComponent<MImage>()->SetNativeSize();
        return &object;
    };
}

// Starts from the alpha the group has now. The group is returned rather than the tween, so the
// caller gets no handle to stop the fade with.
pk::CanvasGroup& TweenMgr::Fade(pk::Component& component, float end, float duration) {
    auto& group = SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(component.Owner());
    pk::TweenManager::Current().Fade(group, end, duration);
    return group;
}

pk::CanvasGroup& TweenMgr::Fade(pk::Component& component, float start, float end, float duration) {
    auto& group = SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(component.Owner());
    group.SetAlpha(start);
    pk::TweenManager::Current().Fade(group, end, duration);
    return group;
}

pk::Tween TweenMgr::DelayCall(float delay, std::function<void()> callback) {
    return TweenExtend::DelayCall(delay, std::move(callback));
}

pk::Sequence TweenMgr::FadeMove(pk::SceneObject& self, const FadeMoveArgs& args, pk::Sequence sequence) {
    pk::TweenManager& tweens = pk::TweenManager::Current();
    // An empty or finished handle is replaced here, so callers must go on with the returned
    // sequence, not the one they passed in.
    if (!sequence.IsActive()) sequence = tweens.NewSequence();
    auto& group = SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(self);
    // The alpha, and with `from` the position below, change at once, even if earlier steps in the
    // sequence delay the tweens.
    group.SetAlpha(args.alphaStart);
    pk::Transform& t = self.GetTransform();
    // Read before the object is moved, since with `from` this is where it must return. Standing at
    // (10, 0) with a relative move of (0, 50), it goes to (10, 50), or with `from` jumps to (10,
    // 50) and comes back to (10, 0).
    const pk::Vector3 here = t.LocalPosition();
    const pk::Vector3 there = args.relative ? here + args.move : args.move;
    if (args.from) t.SetLocalPosition(there);
    sequence.Append(tweens.Fade(group, args.alphaEnd, args.duration))
        .Join(tweens.LocalMove(t, args.from ? here : there, args.duration));
    return sequence;
}

pk::Sequence TweenMgr::FadeInMoveTo(pk::SceneObject& self, pk::Vector3 to, float duration, bool from,
                                    pk::Sequence sequence) {
    // The braces fill FadeMoveArgs by position: alphaStart, alphaEnd, move, relative, from,
    // duration. Reordering those fields would break all four wrappers.
    return FadeMove(self, {0, 1, to, false, from, duration}, sequence);
}

pk::Sequence TweenMgr::FadeInMoveBy(pk::SceneObject& self, pk::Vector3 by, float duration, bool from,
                                    pk::Sequence sequence) {
    return FadeMove(self, {0, 1, by, true, from, duration}, sequence);
}

// The object ends at alpha 0 but is neither deactivated nor destroyed here; that is left to the
// caller.
pk::Sequence TweenMgr::FadeOutMoveTo(pk::SceneObject& self, pk::Vector3 to, float duration, bool from,
                                     pk::Sequence sequence) {
    return FadeMove(self, {1, 0, to, false, from, duration}, sequence);
}

pk::Sequence TweenMgr::FadeOutMoveBy(pk::SceneObject& self, pk::Vector3 by, float duration, bool from,
                                     pk::Sequence sequence) {
    return FadeMove(self, {1, 0, by, true, from, duration}, sequence);
}

namespace {
pk::Vector3 Flat(float s) { return {s, s, 1}; }
} // namespace

// Runs for twice `duration`: with the defaults, 0 to 1.1 in 0.2 s, then 1.1 to 1 in another 0.2 s.
pk::Sequence TweenMgr::ScaleMinToMax(pk::SceneObject& self, float min, float max, float duration) {
    pk::TweenManager& tweens = pk::TweenManager::Current();
    pk::Transform& t = self.GetTransform();
    t.SetLocalScale(Flat(min));
    pk::Sequence sequence = tweens.NewSequence();
    sequence.SetTarget(t)
        .Append(tweens.Scale(t, Flat(max + 0.1f), duration))
        .Append(tweens.Scale(t, Flat(max), duration));
    return sequence;
}

// With the defaults the scale goes from 1 to 1.05, then to 0, in 0.4 s altogether.
pk::Sequence TweenMgr::ScaleMaxToMin(pk::SceneObject& self, float min, float max, float duration) {
    pk::TweenManager& tweens = pk::TweenManager::Current();
    pk::Transform& t = self.GetTransform();
    t.SetLocalScale(Flat(max));
    pk::Sequence sequence = tweens.NewSequence();
    sequence.SetTarget(t)
        .Append(tweens.Scale(t, Flat(max + 0.05f), duration))
        .Append(tweens.Scale(t, Flat(min), duration));
    return sequence;
}

int TweenMgr::DisperseAndFly(pk::SceneObject& parent, const DisperseArgs& args, Callback<void()> callback) {
    pk::TweenManager& tweens = pk::TweenManager::Current();
    // Sign and fraction are dropped: a spread of -12.7 gives 12, and the draw below becomes
    // Random(-12, 13).
    const auto rx = static_cast<int>(std::abs(args.spread.x));
    const auto ry = static_cast<int>(std::abs(args.spread.y));
    for (int i = 0; i < args.count; ++i) {
        pk::SceneObject& copy = MakeImageObject(parent, "DisperseCell", args.sprite, true);
        copy.GetComponent<MImage>()->SetNativeSize();
        auto& group = copy.AddComponent<pk::CanvasGroup>();
        // The copy is active from the start, so zero alpha is what hides it while it waits.
        group.SetAlpha(0);
        pk::Transform& t = copy.GetTransform();
        t.SetLocalPosition(args.start);
        const pk::Vector3 offset{static_cast<float>(MMath::Random(-rx, rx + 1)),
                                 static_cast<float>(MMath::Random(-ry, ry + 1)), 0};
        const pk::Ref<pk::SceneObject> ref(copy);
        pk::Sequence sequence = tweens.NewSequence();
        // Each Join runs alongside the Append before it. With a duration of 0.8, the copy with i =
        // 2 waits until 0.2 s, is spread out at 0.35 s and lands at 1.15 s.
        sequence.SetTarget(copy)
            .AppendInterval(0.1f * static_cast<float>(i))
            .Append(tweens.Fade(group, 1, 0.15f))
            .Join(tweens.LocalMove(t, args.start + offset, 0.15f))
            .Append(tweens.LocalMove(t, args.end, args.duration))
            .Join(tweens.Scale(t, args.endScale, args.duration))
            .OnComplete([ref, callback] {
                if (pk::SceneObject* o = ref.Get()) SceneExtend::DestroySelf(*o);
                ActionExtend::InvokeSafe(callback);
            });
    }
    // A negative count makes no copies and is reported as 0.
    return args.count > 0 ? args.count : 0;
}

// Here `offset` is the target itself: origin (10, 0) with offset (0, 50) ends at (0, 50), while
// MoveByOff ends at (10, 50).
pk::Tween TweenMgr::MoveToOff(pk::SceneObject& self, pk::Vector3 origin, pk::Vector3 offset, float duration) {
    self.GetTransform().SetLocalPosition(origin);
    return pk::TweenManager::Current().LocalMove(self.GetTransform(), offset, duration);
}

pk::Tween TweenMgr::MoveByOff(pk::SceneObject& self, pk::Vector3 origin, pk::Vector3 offset, float duration) {
    self.GetTransform().SetLocalPosition(origin);
    return pk::TweenManager::Current().LocalMoveBy(self.GetTransform(), offset, duration);
}

namespace {
pk::Tween SizeTween(pk::RectTransform& rect, pk::Vector2 to, bool width, bool height, float duration) {
    // The tween calls the two accessors on later updates, when the object may be gone: the getter
    // then gives zeros and the setter does nothing.
    const pk::Ref<pk::SceneObject> ref(rect.Owner());
    const auto get = [ref] {
        pk::SceneObject* o = ref.Get();
        const pk::Vector2 s = o ? pk::RectTransform::Of(*o).SizeDelta() : pk::Vector2{};
        return pk::Vector3{s.x, s.y, 0};
    };
    const auto set = [ref, width, height](pk::Vector3 v) {
        pk::SceneObject* o = ref.Get();
        if (!o) return;
        pk::RectTransform& r = pk::RectTransform::Of(*o);
        // The current size is read again on each step, so the axis not being tweened keeps its
        // value and a width and a height tween can run on one rectangle together.
        const pk::Vector2 s = r.SizeDelta();
        r.SetSizeDelta({width ? v.x : s.x, height ? v.y : s.y});
    };
    return pk::TweenManager::Current().To(get, set, pk::Vector3{to.x, to.y, 0}, duration).SetTarget(rect);
}
} // namespace

pk::Tween TweenMgr::DOWidth(pk::RectTransform& rect, float width, float duration) {
    // The 0 is only a filler, as the setter ignores the height.
    return SizeTween(rect, {width, 0}, true, false, duration);
}

pk::Tween TweenMgr::DOHeight(pk::RectTransform& rect, float height, float duration) {
    return SizeTween(rect, {0, height}, false, true, duration);
}

pk::Tween TweenMgr::DOSize(pk::RectTransform& rect, pk::Vector2 size, float duration) {
    return SizeTween(rect, size, true, true, duration);
}

// Each call overwrites the vector behind all references returned earlier, so copy the value before
// calling again. Two calls in one expression both end up showing the later values.
pk::Vector3& TweenMgr::SetVec3(float x, float y, float z) {
    static pk::Vector3 scratch;
    scratch = {x, y, z};
    return scratch;
}
