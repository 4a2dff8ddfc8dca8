/*
 * Plays the pieces' bursts, keeps the trail and the lock overlay in step with the game, and pulses
 * a hinted piece. DestroyHit, TrailEffect and Block subscribe to events in Awake and let go of
 * them in OnDestroy. Block also needs Bind, which ties it to one node and one board view. Its hit
 * and break effects go through PlayPooledEffect, which hangs them under the board root, so they
 * stay visible when the overlay itself is hidden.
 */
#include "game/gameplay/view/PieceEffects.h"

#include "game/core/config/base_const.h"
#include "game/core/patterns/PooledObject.h"
#include "game/core/patterns/SceneObjectPool.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "game/gameplay/view/PieceViewEvents.h"
#include "game/gameplay/view/PieceParts.h"
#include "game/meta/skins/SkinEvents.h"
#include "game/ui/effects/ParticleControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

namespace Ornix::GamePlay {

float GlyphAngle(Direction direction) {
    switch (direction) {
    case Direction::Left: return 90;
    case Direction::Right: return -90;
    case Direction::Down: return 180;
    default: return 0;
    }
}

void KillTweensOf(pk::Transform& transform) {
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(pk::TweenTarget(transform), false);
}

// The burst effects fly along +x, so Right needs no turn and takes the default case.
float HitEffectAngle(Direction direction) {
    switch (direction) {
    case Direction::Left: return 180;
    case Direction::Up: return 90;
    case Direction::Down: return -90;
    default: return 0;
    }
}

void PlayPooledEffect(const std::string& templatePath, const LevelView& levelView, pk::Vector3 localPosition,
                      std::optional<float> angle, std::optional<pk::Color> tint) {
    if (templatePath.empty()) return;
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    pk::SceneObject* root = levelView.Root();
    if (!manager || !root) return;
    pk::SceneObject* effect = manager->GetSceneObjectPool().Get(templatePath);
    if (!effect) return;
    effect->SetParent(root, false);
    pk::Transform& t = effect->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + localPosition);
    if (angle) t.SetLocalRotation(*angle);
    effect->SetActive(true);
    auto* control = effect->GetComponent<ParticleControl>();
    if (auto* pooled = effect->GetComponent<PooledObject>()) {
        pooled->Method = PooledObject::RecycleMethod::Time;
        // The control's duration already includes a small margin, 0.3 + 0.05 = 0.35 s for the hit
        // effect; an effect without a control goes back after 1 s.
        pooled->Duration = control ? control->Duration() : 1.0f;
    }
    if (!control) return;
    if (tint) control->SetColor(*tint);
    control->Play();
}

// --- DestroyHit --------------------------------------------------------------

DestroyHit& DestroyHit::Build(pk::SceneObject& parent) {
    pk::Engine& engine = parent.GetEngine();
    pk::SceneObject& object = engine.CreateObject("DestroyHit", &parent);
    pk::ParticleSettings burst;
    burst.duration = 0.4f;
    burst.loop = false;
    burst.playOnAwake = false;
    burst.rateOverTime = 0;
    burst.bursts = {{0, 14}};
    burst.startLifetime = {0.35f, 0.6f};
    burst.startSpeed = {2.5f, 5};
    burst.startSize = {0.1f, 0.2f};
    // World space keeps the sparks where they were born, even if this object jumps to the next
    // destroyed piece while they fly.
    burst.space = pk::SimulationSpace::World;
    burst.sizeOverLifetime = pk::Keyframes<float>({{0, 1}, {1, 0}});
    burst.sprite = "Sprites/Fx/spark";
    pk::SceneObject& point = engine.CreateObject("point", &object);
    auto& pointSystem = point.AddComponent<pk::ParticleSystem>(burst);
    pointSystem.SetSortingOrder(8);
    // The ring copies the spark settings and so keeps their duration, world space and manual
    // start; its one particle has no speed, grows from 0.4 to 1.2 times its size and fades out.
    pk::ParticleSettings ring = burst;
    ring.bursts = {{0, 1}};
    ring.startSpeed = 0;
    ring.startLifetime = 0.3f;
    ring.startSize = 1.3f;
    ring.sizeOverLifetime = pk::Keyframes<float>({{0, 0.4f}, {1, 1.2f}});
    ring.colorOverLifetime = pk::Keyframes<pk::Color>({{0, pk::Color{1, 1, 1, 0.8f}}, {1, pk::Color{1, 1, 1, 0}}});
    ring.sprite = "Sprites/Fx/ring";
    auto& particle = object.AddComponent<pk::ParticleSystem>(ring);
    particle.SetSortingOrder(8);
    auto& hit = object.AddComponent<DestroyHit>();
    hit._point = pk::Ref<pk::ParticleSystem>(pointSystem);
    hit._particle = pk::Ref<pk::ParticleSystem>(particle);
    return hit;
}

// Moves to the view's position and then plays; an event without a view or transform plays where
// the object already stands. Only the point system is tinted, before Play(true) on the parent
// starts it as a child.
void DestroyHit::Awake() {
    _eventSubscriber.Subscribe<NodeDestroyEvent>([this](const NodeDestroyEvent& evt) {
        NodeViewBase* view = evt.View();
        pk::Transform* transform = view ? view->Transform() : nullptr;
        if (transform) GetTransform().SetPosition(transform->Position());
        if (pk::ParticleSystem* point = _point.Get()) point->SetStartColor(evt.Color());
        if (pk::ParticleSystem* particle = _particle.Get()) particle->Play(true);
    });
}

// --- TrailEffect -------------------------------------------------------------

void TrailEffect::Awake() {
    _eventSubscriber.Subscribe<HammerActivateChangeEvent>([this](const HammerActivateChangeEvent& evt) { ChangeLayer(evt); });
    _eventSubscriber.Subscribe<UpdateGameScaleEvent>([this](const UpdateGameScaleEvent&) { ChangeTrailWidth(); });
}

void TrailEffect::ChangeLayer(const HammerActivateChangeEvent& evt) {
    if (pk::TrailRenderer* trail = _trailRenderer.Get())
        trail->SetSortingOrder(evt.HammerActivation() ? base_const::OrderLayerConst : 0);
}

// Both ends get the same width, so the ribbon does not taper. Without a manager or a scale it
// keeps the width it has.
void TrailEffect::ChangeTrailWidth() {
    pk::TrailRenderer* trail = _trailRenderer.Get();
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    Ornix::GamePlay::LevelScaleSize* scale = manager ? manager->LevelScaleSize() : nullptr;
    if (!trail || !scale) return;
    trail->SetStartWidth(scale->Scale());
    trail->SetEndWidth(scale->Scale());
}

// --- Block -------------------------------------------------------------------

Block* Block::Create(pk::SceneObject& viewObject, NodeBase& node, const LevelView& levelView) {
    // Null when the template gives no object or the object has no Block. Bind comes last, as it
    // supplies the node whose count the overlay shows.
    pk::SceneObject* object = viewObject.GetEngine().Instantiate(TemplatePath, &viewObject);
    Block* block = object ? object->GetComponent<Block>() : nullptr;
    if (!block) return nullptr;
    block->Bind(node, levelView);
    return block;
}

void Block::Awake() {
    _self = pk::Ref<pk::SceneObject>(Owner());
    _eventSubscriber.Subscribe<HammerActivateChangeEvent>([this](const HammerActivateChangeEvent& evt) { ChangeLayer(evt); });
    // Saws and cube members keep their overlay across a skin change.
    _eventSubscriber.Subscribe<RefreshSkinInfoEvent>([this](const RefreshSkinInfoEvent&) { ApplySkinColor(); });
}

void Block::ApplySkinColor() {
    const pk::Color color = CurrentPieceParts().countColor;
    for (auto& number : _numbers)
        if (pk::SpriteRenderer* digit = number.Get()) digit->SetColor(color);
}

// Keeps plain pointers, so the node and the board view must outlive the overlay's subscription.
// Meant for one call per overlay, since each call adds another count handler.
void Block::Bind(NodeBase& node, const LevelView& levelView) {
    _node = &node;
    _levelView = &levelView;
    _eventSubscriber.Subscribe<NodeBlockerCountChangedEvent>([this](const NodeBlockerCountChangedEvent& evt) {
        if (evt.Node() != _node) return;
        // Refresh overwrites _shown, so the old count is taken first. Going from 1 to 0 plays the
        // break; a second event with 0 finds before at 0 and plays nothing.
        const int before = _shown;
        Refresh(evt.LeftCount());
        if (before > 0 && evt.LeftCount() <= 0 && _levelView)
            PlayFragmentEffect(_levelView->GetNodePositionLocal(_node->Index()));
    });
    ApplySkinColor();
    Refresh(node.Blocker() ? node.Blocker()->LeftCount() : 0);
}

// A count of 0 or less hides the object, but the subscriptions last until OnDestroy, so a later
// positive count shows it again.
void Block::Refresh(int leftCount) {
    _shown = leftCount;
    Owner().SetActive(leftCount > 0);
    if (NumberView* view = _numberView.Get()) view->SetValue(leftCount > 0 ? leftCount : 0);
}

// Joins the digits in _numbers order: sprites ending in num_1 and num_2 give "12". A shown digit
// whose sprite has no num_ gives "?".
std::string Block::CountText() const {
    std::string text;
    for (const auto& number : _numbers) {
        const pk::SpriteRenderer* digit = number.Get();
        if (!digit || !digit->Owner().ActiveSelf()) continue;
        const std::string& sprite = digit->Sprite();
        const auto mark = sprite.rfind("num_");
        text += mark == std::string::npos ? std::string("?") : sprite.substr(mark + 4);
    }
    return text;
}

// The lock and its digits are lifted by the same amount, so the digits stay one order above the
// lock in either mode.
void Block::ChangeLayer(const HammerActivateChangeEvent& evt) {
    const int lift = evt.HammerActivation() ? base_const::OrderLayerConst : 0;
    if (pk::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetSortingOrder(lift + _layerCount);
    for (auto& number : _numbers)
        if (pk::SpriteRenderer* digit = number.Get()) digit->SetSortingOrder(lift + _numberLayerCount);
}

void Block::PlayFragmentEffect(pk::Vector3 localPosition) {
    if (_levelView) PlayPooledEffect(_fragmentEffectTemplate, *_levelView, localPosition);
}

void Block::PlayHitAnimator(Direction direction, pk::Vector3 localPosition) {
    if (_levelView) PlayPooledEffect(_hitEffectTemplate, *_levelView, localPosition, HitEffectAngle(direction));
}

// --- TipAnimator ---------------------------------------------------------------

void TipAnimator::Update() {
    _time += GetEngine().GetClock().DeltaTime();
    // Swings between 1 and 1.08: scale 1 at time 0, 1 + 0.08 * 0.5 * 2 = 1.08 at 0.4 s, and 1
    // again at 0.8 s.
    const float s = 1 + Amount * 0.5f * (1 - std::cos(_time / Period * 6.2831853f));
    GetTransform().SetLocalScale({s, s, 1});
}

} // namespace Ornix::GamePlay
