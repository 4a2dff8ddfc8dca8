#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/ui/effects/SkeletonUIControl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace pk {
class SceneObject;
}

// A key slot of the in-level panel.
class KeyItem : public pk::Component {
public:
    // Set by the template.
    pk::Ref<SkeletonUIControl> _skeletonGraphic;

    void SetIconVisible(bool visible);
    bool IconVisible() const;
    // The key lands: its icon shows and rings once.
    void Land();

protected:
    void OnDisable() override;
};

// The in-level key slots: shown for a while when a key is collected, with
// the key flying from its piece into its slot.
class ChestRoomRoot : public pk::Component {
public:
    static constexpr std::string_view TemplatePath = "ChestRoom/ChestRoomRoot";
    static constexpr double HideSeconds = 3;
    static constexpr double FlyDelaySeconds = 0.8;
    static constexpr float FlySeconds = 0.5f;
    static constexpr int FlyerSortingOrder = 10;

    // The game view's panel, made when missing; none outside the game scene.
    static ChestRoomRoot* Ensure();

    // Set by the template.
    pk::Ref<pk::SceneObject> _root;
    std::array<pk::Ref<KeyItem>, 3> _keyItems;
    pk::Ref<pk::SceneObject> _rootNode;

    bool PanelShown() const;
    bool HasPendingFlight() const { return _hasAnimation; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCollectKey();
    // The collected key object from its piece.
    void OnNodeCollectKey(pk::SceneObject* key);
    void Fly(pk::SceneObject* flyer, int slot);

    Tolvane::EventSystem::EventSubscriber _subscriber;
    std::int32_t _timeLeft = 0;
    std::int32_t _timeLeft2 = 0;
    bool _hasAnimation = false;
    pk::Tween _keyFlySequence;
    pk::Ref<pk::SceneObject> _pendingKey;
};
