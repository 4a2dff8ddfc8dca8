#pragma once

#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <string>

// A reward cell of the challenge confirmation: the item's icon and its count.
// Stands in for the store's small reward cell, which does not exist yet.
class ChallengeRewardCell : public pk::Component {
public:
    // Set by the template.
    pk::Ref<pk::Image> iconImg;
    pk::Ref<MText> numberTex;

    // Icon "Props/Prop<id>" (none when there is no such sprite) and the count text.
    void SetInfo(std::int32_t id, std::int32_t count);

    // Empty for 0; minutes as days, hours and minutes ("1d1h", "1h30m") for
    // unlimited energy; "x" and the count for everything else.
    static std::string CountText(std::int32_t id, std::int32_t count);
};
