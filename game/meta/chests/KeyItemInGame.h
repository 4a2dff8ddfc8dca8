#pragma once

#include "game/core/events/EventSubscriber.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SkeletonAnimation.h"

#include <memory>
#include <string_view>

namespace pk {
class SceneObject;
class SkeletonData;
} // namespace pk

// The key drawn on a piece: a ringing key animation, lifted with the board
// while the hammer is active.
class KeyItemInGame : public pk::Component {
public:
    static constexpr std::string_view SkeletonPath = "Skeletons/Key";
    static constexpr int SortingOrder = 4;

    // Puts the animation on the key object the piece view made (its still
    // sprites give way); nothing for none.
    static KeyItemInGame* Attach(pk::SceneObject* key);
    // The key skeleton, read once.
    static std::shared_ptr<const pk::SkeletonData> Data();

    pk::SkeletonAnimation* Skeleton() const { return _skeletonAnimation.Get(); }
    void SetHammer(bool active);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    pk::Ref<pk::SkeletonAnimation> _skeletonAnimation;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
};
