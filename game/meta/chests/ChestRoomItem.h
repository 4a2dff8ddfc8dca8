#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/effects/SkeletonUIControl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

class ChestRoomDialog;

// One chest of the room: it nods for attention while openings are left,
// opens on a tap, pays its row and shows what it held.
class ChestRoomItem : public pk::Component {
public:
    static constexpr float TipWaitSeconds = 5;

    void OpenChest(MButton& button);
    bool IsOpen() const { return _isOpen; }
    bool IsTip() const { return _isTip; }
    // The drawn reward (id, count) as shown; empty while closed.
    const std::vector<std::int32_t>& Rewards() const { return _rewards; }

    // Set by the template.
    pk::Ref<MButton> _button;
    pk::Ref<SkeletonUIControl> _skeletonGraphic;
    pk::Ref<ChestRoomDialog> _roomDialog;
    pk::Ref<pk::Image> _icon;
    pk::Ref<MText> _rewardCount;
    pk::Ref<pk::SceneObject> _rewardObject;
    pk::Ref<pk::SceneObject> _skinEffect;
    float _openAnimationTimeScale = 1.5f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnOpenCountChange();
    void SwitchTip(bool tip);
    pk::Routine TipRoutine();
    // Grants the first item of the row; true for a skin won new.
    bool Grant(const std::vector<std::int32_t>& item);
    void Reveal(bool newSkin);

    bool _isOpen = false;
    std::int32_t _timeLeft = 0;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    std::optional<pk::RoutineHandle> _tipRoutine;
    bool _isTip = true;
    std::vector<std::int32_t> _rewards;
};
