#pragma once

#include "game/player/PropID.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

#include <cstdint>

// A reward cell: an item's icon and its count (none for a skin, whose icon
// is the skin's own).
class RewardItemBase : public pk::Component {
public:
    // Set by the template.
    pk::Ref<pk::Image> iconImg;
    pk::Ref<MText> valueTex;

    PropID PropId() const { return _propId; }
    std::int32_t Value() const { return _value; }

    virtual void SetInfo(std::int32_t nType, std::int32_t value);
    virtual void SetReward(PropID pType, std::int32_t value);
    // Stores the id and sets the icon.
    void SetPropId(PropID pType);
    // Stores the value and sets the count text.
    void SetValue(std::int32_t value);

private:
    PropID _propId = PropID::Money;
    std::int32_t _value = 0;
};

// The cell of the reward dialogs and the victory screens, with a glow behind a skin.
class RewardItem : public RewardItemBase {
public:
    // Set by the template.
    pk::Ref<pk::Image> imgBackground;
    pk::Ref<pk::SceneObject> _skinEffect;

    void SetInfo(std::int32_t nType, std::int32_t value) override;
};
