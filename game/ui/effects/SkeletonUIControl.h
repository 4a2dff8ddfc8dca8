#pragma once

#include "game/core/util/ActionExtend.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SkeletonAnimationState.h"
#include "platform/render/SkeletonData.h"
#include "platform/ui/Graphic.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

// A skeleton painted as a UI graphic on its element, around the element's
// pivot: the world skeleton's data, skins and animation state, with its
// parts in local units (UnitSize local units per skeleton unit). It plays
// in scaled game time.
class SkeletonGraphic : public pk::Graphic {
public:
    explicit SkeletonGraphic(std::shared_ptr<const pk::SkeletonData> data = {});

    const pk::SkeletonData* Data() const { return _data.get(); }
    pk::SkeletonAnimationState& AnimationState() { return _state; }
    const pk::SkeletonAnimationState& AnimationState() const { return _state; }

    // A skin the data lacks is a logged error and keeps the current one.
    bool SetSkin(std::string_view name);
    // Empty while the data's default palette is in use.
    const std::string& SkinName() const { return _skinName; }

    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    float UnitSize() const { return _unitSize; }
    void SetUnitSize(float unitSize) { _unitSize = unitSize; }

protected:
    void Update() override;
    void Paint(pk::UiPainter& painter) const override;

private:
    std::shared_ptr<const pk::SkeletonData> _data;
    pk::SkeletonAnimationState _state;
    const pk::SkeletonSkin* _skin = nullptr;
    std::string _skinName;
    bool _flipX = false;
    bool _flipY = false;
    float _unitSize = 100;
};

// Plays the animations of a UI skeleton (the reward dialog's chest) and
// reports their ends: a one-shot callback for the animation just started,
// a persistent one for every end, and optionally the object's destruction.
class SkeletonUIControl : public pk::Component {
public:
    using NameCallback = Callback<void(std::string)>;

    static constexpr float kFramesPerSecond = 30;

    // A new object named after the path's last segment, with a UI skeleton
    // of the data at path and this control; none when the data is missing.
    static SkeletonUIControl* Create(std::string_view path);

    bool bDestroy = false;  // destroy the object when an animation ends
    std::string PlayName;   // the animation started last

    // Template setting: the skeleton to drive; without one, its own object's.
    void SetSkeleton(SkeletonGraphic* skeleton);
    SkeletonGraphic* Skeleton() const { return _skeleton.Get(); }

    // Shows the object and plays the animation once on track 0. The
    // one-shot callback runs at the next end of any animation.
    SkeletonUIControl& Play(std::string_view sName, NameCallback onceCallBack = {}) {
        return PlayLoop(sName, false, std::move(onceCallBack));
    }
    // The loop flag is a real bool, so a lambda never reads as one.
    template <std::same_as<bool> Loop>
    SkeletonUIControl& Play(std::string_view sName, Loop loop, NameCallback onceCallBack = {}) {
        return PlayLoop(sName, loop, std::move(onceCallBack));
    }
    // Queues the animation on track 0 after the current one, plus delay.
    SkeletonUIControl& Add(std::string_view sName, bool loop = false, float delay = 0);
    // Sets the animation and jumps to a frame (30 a second).
    void PlayFrame(std::string_view sName, bool loop, int frames, int trackIndex = 0);
    // Holds the track at its first frame.
    void FrameStart(int trackIndex = 0);
    // Jumps to a share (0..1) of the track's animation.
    void SetFrame(float percent, int trackIndex = 0);
    // A skin the data lacks is logged and the current one kept.
    void Skin(std::string_view sName);
    std::string SkinName() const;
    void Mix(std::string_view beforeName, std::string_view afterName, float time);
    void FlipX(bool flip);
    void FlipY(bool flip);
    void Speed(float speed);

    void SetEventComplete(NameCallback callback) { _funcComplete = std::move(callback); }
    void ClearFunc();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SkeletonUIControl& PlayLoop(std::string_view sName, bool loop, NameCallback onceCallBack);
    pk::SkeletonAnimationState* State() const;
    void Listen();
    void StopListening();
    void OnAnimationStart(const pk::AnimationEvent& event);
    void OnAnimationComplete(const pk::AnimationEvent& event);

    pk::Ref<SkeletonGraphic> _skeleton;
    NameCallback _funcCompleteOnce;
    NameCallback _funcComplete;
    pk::Ref<SkeletonGraphic> _listened;  // whose state holds our listeners
    pk::SkeletonAnimationState::ListenerId _startListener = 0;
    pk::SkeletonAnimationState::ListenerId _completeListener = 0;
    bool _awake = false;
};
