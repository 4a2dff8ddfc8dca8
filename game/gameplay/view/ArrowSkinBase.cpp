/*
 * Draws an arrow piece with a skeleton, a tile for the gold look and short effects, as the view
 * directs. Init or SetInfo must come first to supply the level view and the node; SetBackground
 * then places the object, finds the tile and picks the colour. The skeleton and the tile take
 * turns: BeSpecialNode shows the tile, ResetSkinStage the skeleton. The chosen colour key sets the
 * skeleton's palette, and the row found under it gives _effectColor, the tint of the destruction
 * effect.
 */
#include "game/gameplay/view/ArrowSkinBase.h"

#include "game/core/config/base_const.h"
#include "game/core/timers/TimeManager.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceParts.h"
#include "game/gameplay/view/PiecePalette.h"
#include "platform/engine/Engine.h"

namespace Ornix::GamePlay {

ArrowSkinBase::ArrowSkinBase() = default;
ArrowSkinBase::~ArrowSkinBase() = default;

// These words end the animation names: AnimationName("idle_") for a piece facing left gives
// "idle_left". A renamed word must be renamed in the skeleton data too.
const char* ArrowSkinBase::DirectionName(Direction direction) {
    switch (direction) {
    case Direction::Left: return "left";
    case Direction::Right: return "right";
    case Direction::Down: return "down";
    default: return "up";
    }
}

void ArrowSkinBase::Awake() {
    _subscriber.Subscribe<HammerActivateChangeEvent>([this](const HammerActivateChangeEvent& evt) { ChangeLayer(evt); });
}

void ArrowSkinBase::OnDestroy() {
    // The handler captures this, so the subscription ends with the component.
    _subscriber.Dispose();
    if (pk::SceneObject* trail = _trailRendererEffect.Get(); trail && !trail->IsPendingDestroy()) pk::Destroy(*trail);
    if (_clickAnimation != 0) Tolvane::Time::TimeManager::CancelInvoke(_clickAnimation);
    _clickAnimation = 0;
}

// The pointers are kept, not owned: the level view and the node must outlive this skin's use of
// them.
void ArrowSkinBase::Init(LevelView& levelView, ArrowNode& node, bool isCustomColor) {
    _levelView = &levelView;
    _node = &node;
    _isCustomColor = isCustomColor;
}

void ArrowSkinBase::SetInfo(LevelView& levelView, StrangeNode& node) {
    _levelView = &levelView;
    _isCustomColor = false;
    // The skin draws arrows only, so it makes and owns an ArrowNode with the group member's index,
    // direction and colour. Later changes to the member do not reach this copy.
    _drawingModel = std::make_unique<ArrowNode>(node.Index(), node.Direction(), node.ColorInfo());
    _node = _drawingModel.get();
}

// The position in board coordinates, used for the piece itself and for its effects. It is zero
// before Init or SetInfo.
pk::Vector3 ArrowSkinBase::CellPosition() const {
    if (!_levelView || !_node) return {};
    // A group member's stand-in stays at the cell it was made at; the member
    // itself is where its object is.
    if (_drawingModel) {
        pk::SceneObject* root = _levelView->Root();
        return root ? root->GetTransform().InverseTransformPoint(GetTransform().Position()) : pk::Vector3{};
    }
    return _levelView->GetNodePositionLocal(_node->Index());
}

void ArrowSkinBase::SetBackground(bool isStrange) {
    // A group member sits at the origin of its parent, which carries the position; a single piece
    // is placed on its cell.
    GetTransform().SetLocalPosition(isStrange ? pk::Vector3{} : CellPosition());
    pk::SceneObject* tile = Owner().Find("tileSprite");
    _background = pk::Ref<pk::SpriteRenderer>(tile ? tile->GetComponent<pk::SpriteRenderer>() : nullptr);
    if (pk::SpriteRenderer* background = _background.Get()) background->SetSortingOrder(BackgroundSortingOrder);
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) skeleton->SetSortingOrder(BackgroundSortingOrder);
    // Needs _background from the lines above, since it switches the tile off and the skeleton on.
    UpdateBackgroundSpriteInfo();
    CreateTrailRenderer();
}

void ArrowSkinBase::UpdateBackgroundSpriteInfo() {
    _skinInfo = CurrentPieceSkin();
    if (pk::SpriteRenderer* background = _background.Get()) background->Owner().SetActive(false);
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) skeleton->Owner().SetActive(true);

    // An empty colour table leaves the key empty: the skeleton keeps its
    // default palette and the effects go untinted.
    const std::string& own = _node ? _node->ColorInfo() : std::string();
    std::string key;
    // The piece's own colour counts only in custom-colour levels and only if the skin knows it.
    // With own "red" missing from the table and levelColor "blue" present, the key is "blue"; if
    // that is missing too, the first entry is taken.
    if (_isCustomColor && !own.empty() && _skinInfo.Find(own)) key = own;
    else if (_skinInfo.Find(_skinInfo.levelColor)) key = _skinInfo.levelColor;
    else if (!_skinInfo.colors.empty()) key = _skinInfo.colors.front().key;
    _colorKey = key;
    const PieceSkinColor* color = _skinInfo.Find(key);
    SetCubeEffectColor(color ? color->trailColor : std::string());

    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) {
        if (!key.empty()) skeleton->SetSkin(key);
        PlayIdle();
    }
}

void ArrowSkinBase::SetCubeEffectColor(const std::string& cubeColor) {
    pk::Color color = pk::Color::Clear();
    // The tables may write the code with its "#" already.
    const std::string code = !cubeColor.empty() && cubeColor[0] == '#' ? cubeColor : "#" + cubeColor;
    // "FF8800" and "#FF8800" both arrive as "#FF8800". On a refused code the colour is set to
    // Clear again, in case parsing had already written to it.
    if (!PiecePalette::ParseHex(code, color)) color = pk::Color::Clear();
    _effectColor = color;
}

std::string ArrowSkinBase::AnimationName(const char* prefix) const {
    return std::string(prefix) + DirectionName(_node ? _node->Direction() : Direction::Up);
}

void ArrowSkinBase::PlayIdle() {
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) skeleton->State().SetAnimation(0, AnimationName("idle_"), true);
}

// Lifts the skeleton by OrderLayerConst while the hammer is active and puts it back afterwards.
// ChangeSkinLayer does the same for the tile when called.
void ArrowSkinBase::ChangeLayer(const HammerActivateChangeEvent& evt) {
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get())
        skeleton->SetSortingOrder(evt.HammerActivation() ? base_const::OrderLayerConst + BackgroundSortingOrder
                                                         : BackgroundSortingOrder);
}

void ArrowSkinBase::ChangeSkinLayer(bool hammer) {
    if (pk::SpriteRenderer* background = _background.Get())
        background->SetSortingOrder(hammer ? base_const::OrderLayerConst + BackgroundSortingOrder : BackgroundSortingOrder);
}

// Undoes HideSkeletonAnimation and the tile of the gold look. The gold effects are not touched
// here; Hide switches those off.
void ArrowSkinBase::ResetSkinStage() {
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) skeleton->Owner().SetActive(true);
    if (pk::SpriteRenderer* background = _background.Get()) background->Owner().SetActive(false);
    PlayIdle();
}

void ArrowSkinBase::BeSpecialNode() {
    pk::Engine& engine = GetEngine();
    if (pk::SpriteRenderer* background = _background.Get()) {
        background->SetSprite(CurrentPieceParts().Sprite(SpecialPart));
        background->Owner().SetActive(true);
        // The gold look keeps the direction readable.
        if (pk::SceneObject* glyph = background->Owner().Find("arrow"))
            glyph->GetTransform().SetLocalRotation(GlyphAngle(_node ? _node->Direction() : Direction::Up));
    }
    // Effects from an earlier call are removed first, so repeated calls do not pile them up. The
    // new ones are children of this object and go with it.
    for (auto* slot : {&_showEffect, &_loopEffect}) {
        if (pk::SceneObject* old = slot->Get(); old && !old->IsPendingDestroy()) pk::Destroy(*old);
    }
    _showEffect = pk::Ref<pk::SceneObject>(engine.Instantiate(SpecialShowEffect, &Owner()));
    _loopEffect = pk::Ref<pk::SceneObject>(engine.Instantiate(SpecialLoopEffect, &Owner()));
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) skeleton->Owner().SetActive(false);
}

// The effects are only switched off. Their references stay, so the next BeSpecialNode can destroy
// them.
void ArrowSkinBase::Hide() {
    if (pk::SceneObject* show = _showEffect.Get()) show->SetActive(false);
    if (pk::SceneObject* loop = _loopEffect.Get()) loop->SetActive(false);
}

void ArrowSkinBase::HideSkeletonAnimation() {
    if (pk::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) skeleton->Owner().SetActive(false);
}

void ArrowSkinBase::PlayClickAnimator(bool isDown) {
    // Only the press plays an effect; the release does nothing.
    if (isDown && _levelView) PlayPooledEffect(_clickEffectTemplate, *_levelView, CellPosition());
}

void ArrowSkinBase::PlayDestroyAnimator() {
    // No angle is given, as the fragments have no direction; they take the piece's tint instead.
    // PlayHitAnimator is the reverse, with an angle and no tint.
    if (_levelView) PlayPooledEffect(_fragmentEffectTemplate, *_levelView, CellPosition(), std::nullopt, _effectColor);
}

void ArrowSkinBase::PlayHitAnimator(Direction direction) {
    if (_levelView) PlayPooledEffect(_hitEffectTemplate, *_levelView, CellPosition(), HitEffectAngle(direction));
}

} // namespace Ornix::GamePlay
