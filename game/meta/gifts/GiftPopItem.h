#pragma once

#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Vector2.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <string_view>

namespace pk {
class TemplateRegistry;
}

// A reward cell of the gift and remove-ads offers: the item's icon and its
// count text.
class GiftPopItem : public pk::Component {
public:
    // A cell made by Build, for the offers' copies of `cellItem`.
    static constexpr std::string_view TemplatePath = "Gifts/GiftPopItem";

    // Set by the template.
    pk::Ref<pk::Image> iconIma;
    pk::Ref<MText> valueTex;

    void Init(std::int32_t propId, std::int32_t value);

    // A cell (icon over its count) as a child of parent, for a template's
    // `cellItem`.
    static GiftPopItem& Build(pk::SceneObject& parent, const char* name, pk::Vector2 at = {0, 0});
    static constexpr pk::Vector2 CellSize{110, 118};
    // TemplatePath: one Build cell.
    static void RegisterTemplate(pk::TemplateRegistry& templates);
};
