#pragma once

#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

#include <cstdint>

// The small reward cell: an item's icon and its count ("x3", "1h30m", empty
// for 0).
class PropItem : public pk::Component {
public:
    // Set by the template.
    pk::Ref<pk::Image> iconImg;
    pk::Ref<MText> numberTex;

    void SetInfo(int id, int count);
};
