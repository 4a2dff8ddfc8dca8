#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/ui/effects/NumberView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

#include <optional>
#include <string>
#include <vector>

namespace Ornix::GamePlay {

class LevelView;
class NodeBase;

// Sprites drawn pointing up turn by the direction: Up 0, Left 90, Right -90, Down 180.
float GlyphAngle(Direction direction);

// Kills every tween of the transform, not completed; nothing once the tween
// system is gone (a scene torn down with its engine).
void KillTweensOf(pk::Transform& transform);

// Hit effects turn with the direction of the blow: Left 180, Up 90, Down -90.
float HitEffectAngle(Direction direction);

// Plays an effect of the game manager's pool at a local position of the
// board: under the board root, offset by the position, turned when a hit,
// tinted when a colour is given, handed back to the pool after its length.
// Nothing without a template, a game manager or a board root.
void PlayPooledEffect(const std::string& templatePath, const LevelView& levelView, pk::Vector3 localPosition,
                      std::optional<float> angle = {}, std::optional<pk::Color> tint = {});

// The burst where a piece view finished its destruction; one lives in the
// game scene.
class DestroyHit : public pk::Component {
public:
    pk::Ref<pk::ParticleSystem> _point;     // tinted with the piece's colour
    pk::Ref<pk::ParticleSystem> _particle;  // played with its children

    // The scene's object, with both systems.
    static DestroyHit& Build(pk::SceneObject& parent);

protected:
    void Awake() override;
    void OnDestroy() override { _eventSubscriber.Dispose(); }

private:
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};

// On a skin's trail object: the ribbon's order follows hammer mode and its
// width the board's scale.
class TrailEffect : public pk::Component {
public:
    pk::Ref<pk::TrailRenderer> _trailRenderer;

    void ChangeLayer(const HammerActivateChangeEvent& evt);
    void ChangeTrailWidth();

protected:
    void Awake() override;
    void OnDestroy() override { _eventSubscriber.Dispose(); }

private:
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};

// The lock overlay of a blocked piece ("Tile/Block/block"): the padlock with
// the count of moves still to wait, the break when the count reaches 0 and
// the hit when an arrow runs into it. Follows its piece's count; the digits
// take the current skin's count colour.
class Block : public pk::Component {
public:
    static constexpr const char* TemplatePath = "Tile/Block/block";
    static constexpr const char* DigitPath = "Sprites/Tile/Block/num_{0}";
    static constexpr int _layerCount = 1;
    static constexpr int _numberLayerCount = 2;

    std::string _fragmentEffectTemplate;
    std::string _hitEffectTemplate;
    std::vector<pk::Ref<pk::SpriteRenderer>> _numbers;
    pk::Ref<NumberView> _numberView;
    pk::Ref<pk::SpriteRenderer> _spriteRenderer;

    // Creates the overlay of a blocked piece under the view's object.
    static Block* Create(pk::SceneObject& viewObject, NodeBase& node, const LevelView& levelView);

    void Bind(NodeBase& node, const LevelView& levelView);
    void Refresh(int leftCount);
    void ChangeLayer(const HammerActivateChangeEvent& evt);
    void PlayFragmentEffect(pk::Vector3 localPosition);
    virtual void PlayHitAnimator(Direction direction, pk::Vector3 localPosition);
    // The count as its shown digit sprites spell it.
    std::string CountText() const;
    void ApplySkinColor();

protected:
    void Awake() override;
    void OnDestroy() override { _eventSubscriber.Dispose(); }

private:
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    pk::Ref<pk::SceneObject> _self;
    NodeBase* _node = nullptr;
    const LevelView* _levelView = nullptr;
    int _shown = -1;
};

// The hint's pulse on a piece: on while enabled; disabling leaves the scale
// to the view.
class TipAnimator : public pk::Component {
public:
    static constexpr float Period = 0.8f;
    static constexpr float Amount = 0.08f;

protected:
    void OnEnable() override { _time = 0; }
    void Update() override;

private:
    float _time = 0;
};

} // namespace Ornix::GamePlay
