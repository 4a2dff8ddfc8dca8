/*
 * Creates, runs and replaces the trail of an arrow skin, and turns a variant name into the
 * component that draws it. CreateTrailRenderer picks a template from the style and the arrow's
 * direction and leaves the trail inactive; ChangeTrailRendererActive wakes it and switches its
 * emission; ResetArrowView swaps it for a new one. They share _trailRendererEffect and
 * _particleSystemTrail, which may be null. Direction and effect colour are read only at creation,
 * so a later change of either shows after the next reset.
 */
#include "game/gameplay/view/ArrowSkinVariants.h"

#include "game/core/timers/TimeManager.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PieceEffects.h"
#include "platform/engine/Engine.h"
#include "platform/render/TrailRenderer.h"

namespace Ornix::GamePlay {

// With the car style, an arrow pointing up gives "TrailRenderer/vfx_trail_car_eff_vertical" and
// one pointing left "TrailRenderer/vfx_trail_car_eff". An empty verticalTrail or a missing node
// falls back to the plain name. The emptiness test reads the first character, so verticalTrail
// must never be null.
std::string TrailArrowSkin::TrailTemplate() const {
    const bool vertical = _node && (_node->Direction() == Direction::Up || _node->Direction() == Direction::Down);
    const char* name = vertical && *_style.verticalTrail ? _style.verticalTrail : _style.trail;
    return std::string("TrailRenderer/") + name;
}

void TrailArrowSkin::CreateTrailRenderer() {
    pk::SceneObject* root = _levelView ? _levelView->Root() : nullptr;
    pk::SceneObject* trail = GetEngine().Instantiate(TrailTemplate(), root ? root : &Owner());
    if (!trail) return;
    // Whatever parent it was instantiated under, the trail ends up below the skin object and so
    // travels with the piece.
    trail->SetParent(&Owner(), false);
    // The quarter turn is added to the template's own rotation, not put in its place.
    if (_style.turnVertical && _node && (_node->Direction() == Direction::Up || _node->Direction() == Direction::Down))
        trail->GetTransform().SetLocalRotation(trail->GetTransform().LocalRotation() + 90);
    _trailRendererEffect = pk::Ref<pk::SceneObject>(trail);
    pk::ParticleSystem* particles = nullptr;
    if (_style.particleAtRoot) particles = trail->GetComponent<pk::ParticleSystem>();
    else if (trail->ChildCount() > 0) particles = trail->Child(0).GetComponent<pk::ParticleSystem>();
    // May hold null: a trail without particles is still kept, and its ribbon works alone.
    _particleSystemTrail = pk::Ref<pk::ParticleSystem>(particles);
    if (particles) {
        if (_style.tinted) particles->SetStartColor(_effectColor);
        particles->Stop(true);
    }
    if (auto* ribbon = trail->GetComponent<pk::TrailRenderer>()) {
        ribbon->SetEmitting(false);
        // An effect colour with alpha 0 counts as none, and the ribbon keeps its own hue.
        // Otherwise only the hue is taken over: effect (1, 0, 0, 1) on a ribbon starting at alpha
        // 0.5 gives a head of (1, 0, 0, 0.5) and a tail of (1, 0, 0, 0).
        pk::Color head = _effectColor.a > 0 ? _effectColor : ribbon->StartColor();
        ribbon->SetStartColor({head.r, head.g, head.b, ribbon->StartColor().a});
        ribbon->SetEndColor({head.r, head.g, head.b, 0});
    }
    if (auto* effect = trail->GetComponent<TrailEffect>()) effect->ChangeTrailWidth();
    // Asleep until the piece first moves: a board of resting pieces carries
    // no live trails through the frame.
    trail->SetActive(false);
}

// Stopping ends the emission but leaves the object active, so what has already been drawn can fade
// out.
void TrailArrowSkin::ChangeTrailRendererActive(bool isActive) {
    pk::SceneObject* trail = _trailRendererEffect.Get();
    if (!trail) return;
    if (isActive && !trail->ActiveSelf()) trail->SetActive(true);
    if (pk::ParticleSystem* particles = _particleSystemTrail.Get()) {
        if (isActive) particles->Play(true);
        else particles->Stop(true);
    }
    if (auto* ribbon = trail->GetComponent<pk::TrailRenderer>()) ribbon->SetEmitting(isActive);
}

void TrailArrowSkin::ResetArrowView() {
    UpdateBackgroundSpriteInfo();
    // One trail per piece: the one replaced goes, so undos do not pile them up.
    if (pk::SceneObject* old = _trailRendererEffect.Get(); old && !old->IsPendingDestroy()) pk::Destroy(*old);
    // Cleared before the new trail is made, because CreateTrailRenderer returns early when the
    // template yields no object and would leave both references on the old trail.
    _trailRendererEffect = nullptr;
    _particleSystemTrail = nullptr;
    CreateTrailRenderer();
}

// _clickAnimation holds the pending return to idle, 0 when there is none. The base's press
// handling runs for every style, the skeleton part only for those with pressAnimation.
void TrailArrowSkin::PlayClickAnimator(bool isDown) {
    ArrowSkinBase::PlayClickAnimator(isDown);
    if (!_style.pressAnimation) return;
    pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    if (!skeleton) return;
    if (isDown) {
        // A press 0.05 s after a release would otherwise have its "out_" animation cut off by the
        // idle still due at 0.1 s.
        if (_clickAnimation != 0) Tolvane::Time::TimeManager::CancelInvoke(_clickAnimation);
        _clickAnimation = 0;
        skeleton->State().SetAnimation(0, AnimationName("out_"), false);
        return;
    }
    // A second release restarts the wait, so at most one return is pending.
    if (_clickAnimation != 0) Tolvane::Time::TimeManager::CancelInvoke(_clickAnimation);
    _clickAnimation = Tolvane::Time::TimeManager::SetupInvoke(ClickReturnSeconds, pk::Ref<pk::EngineObject>(*this), [this] {
        // The timer has fired, so its id is forgotten and a later press does not cancel it.
        _clickAnimation = 0;
        PlayIdle();
    });
}

void ScalesNodeView::PlayMoveOutAnimator() {
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) skeleton->State().SetAnimation(0, AnimationName("out_"), false);
}

// Each name here needs a matching branch in AddArrowSkin. The list is built on the first call and
// lives on, so callers may keep the reference.
const std::vector<std::string_view>& ArrowSkinVariantNames() {
    static const std::vector<std::string_view> names{"TileNodeView",         "LegoNodeView",  "AccelerationNodeView",
                                                     "BowAndArrowNodeView",  "BoxingGlovesNodeView",
                                                     "CarNodeView",          "RocketNodeView", "GrassNodeView",
                                                     "ScalesNodeView"};
    return names;
}

// The match is exact and case-sensitive. An unknown name leaves the object without a new
// component.
ArrowSkinBase* AddArrowSkin(pk::SceneObject& object, std::string_view variant) {
    if (variant == "TileNodeView") return &object.AddComponent<TileNodeView>();
    if (variant == "LegoNodeView") return &object.AddComponent<LegoNodeView>();
    if (variant == "AccelerationNodeView") return &object.AddComponent<AccelerationNodeView>();
    if (variant == "BowAndArrowNodeView") return &object.AddComponent<BowAndArrowNodeView>();
    if (variant == "BoxingGlovesNodeView") return &object.AddComponent<BoxingGlovesNodeView>();
    if (variant == "CarNodeView") return &object.AddComponent<CarNodeView>();
    if (variant == "RocketNodeView") return &object.AddComponent<RocketNodeView>();
    if (variant == "GrassNodeView") return &object.AddComponent<GrassNodeView>();
    if (variant == "ScalesNodeView") return &object.AddComponent<ScalesNodeView>();
    return nullptr;
}

} // namespace Ornix::GamePlay
