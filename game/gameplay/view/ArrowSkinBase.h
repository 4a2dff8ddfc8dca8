#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/view/PieceSkinSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Color.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ornix::GamePlay {

class ArrowNode;
class LevelView;
class StrangeNode;

// The look of an arrow piece in one skin, at the root of the skin's template:
// the skeleton whose skin is the piece's colour key, the background sprite
// "tileSprite" (shown only for the special look), the effect colour, the
// trail while the piece moves, and the press, hit and destroy effects. The
// variants differ only in their trail and their press and move-out animations.
class ArrowSkinBase : public pk::Component {
public:
    static constexpr int BackgroundSortingOrder = 1;
    static constexpr const char* SpecialPart = "special";  // of the current skin's parts
    static constexpr const char* SpecialShowEffect = "Tile/Special/vfx_rewardmodel_show_eff";
    static constexpr const char* SpecialLoopEffect = "Tile/Special/vfx_rewardmodel_loop_eff";
    static constexpr double ClickReturnSeconds = 0.1;

    ArrowSkinBase();
    ~ArrowSkinBase() override;

    // Set by the template.
    std::string _fragmentEffectTemplate;
    std::string _clickEffectTemplate;
    std::string _hitEffectTemplate;
    pk::Ref<pk::SkeletonAnimation> _skeletonAnimation;

    void Init(LevelView& levelView, ArrowNode& node, bool isCustomColor);
    // A cube-group member: drawn as an arrow model of its own at the member's
    // cell, direction and colour, which never joins the board.
    void SetInfo(LevelView& levelView, StrangeNode& node);
    void SetBackground(bool isStrange);
    void UpdateBackgroundSpriteInfo();
    void SetCubeEffectColor(const std::string& cubeColor);
    void ChangeLayer(const HammerActivateChangeEvent& evt);
    void ChangeSkinLayer(bool hammer);
    void ResetSkinStage();
    void BeSpecialNode();
    void Hide();
    void HideSkeletonAnimation();

    virtual void CreateTrailRenderer() {}
    virtual void ResetArrowView() { UpdateBackgroundSpriteInfo(); }
    virtual void ChangeTrailRendererActive(bool /*isActive*/) {}
    virtual bool HasMoveOutAnimator() const { return false; }
    virtual void PlayMoveOutAnimator() {}
    virtual void PlayClickAnimator(bool isDown);
    virtual void PlayDestroyAnimator();
    virtual void PlayHitAnimator(Direction direction);

    pk::Color EffectColor() const { return _effectColor; }
    const std::string& ColorKey() const { return _colorKey; }
    const PieceSkin& SkinInfo() const { return _skinInfo; }
    ArrowNode* DrawnNode() const { return _node; }
    pk::SpriteRenderer* Background() const { return _background.Get(); }
    pk::SceneObject* TrailObject() const { return _trailRendererEffect.Get(); }
    pk::SceneObject* ShowEffect() const { return _showEffect.Get(); }
    pk::SceneObject* LoopEffect() const { return _loopEffect.Get(); }
    static const char* DirectionName(Direction direction);

protected:
    void Awake() override;
    void OnDestroy() override;
    void PlayIdle();
    std::string AnimationName(const char* prefix) const;
    pk::Vector3 CellPosition() const;

    pk::Ref<pk::SceneObject> _trailRendererEffect;
    PieceSkin _skinInfo;
    pk::Ref<pk::SpriteRenderer> _background;
    LevelView* _levelView = nullptr;
    ArrowNode* _node = nullptr;
    bool _isCustomColor = false;
    pk::Ref<pk::SceneObject> _showEffect;
    pk::Ref<pk::SceneObject> _loopEffect;
    Tolvane::EventSystem::EventSubscriber _subscriber;
    pk::Color _effectColor = pk::Color::Clear();
    std::int32_t _clickAnimation = 0;

private:
    std::unique_ptr<ArrowNode> _drawingModel;  // a cube-group member's stand-in
    std::string _colorKey;
};

} // namespace Ornix::GamePlay
