/*
 * Draws one reward cell, an icon with its count text below, and fills it from a prop id and an
 * amount. Build adds a cell under a given parent, while RegisterTemplate makes the same cell
 * available to Instantiate; both go through Fill, so the two look alike.
 */
#include "game/meta/gifts/GiftPopItem.h"

#include "game/meta/rewards/Global.h"
#include "game/ui/frame/DialogParts.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"

#include <string>

void GiftPopItem::Init(std::int32_t propId, std::int32_t value) {
    const auto id = static_cast<PropID>(propId);
    if (MText* text = valueTex.Get()) text->SetText(Global::GetPropCountInfo(id, value));
    if (pk::Image* icon = iconIma.Get()) {
        const std::string sprite = Global::GetPropSprite(id);
        // A prop without a sprite keeps the icon set by Fill.
        if (!sprite.empty()) icon->SetSprite(sprite);
    }
}

namespace {

GiftPopItem& Fill(pk::SceneObject& cell) {
    const pk::Vector2 size = GiftPopItem::CellSize;
    DialogParts::Sliced(cell, "Bg", "Sprites/Gifts/cell", {24, 24, 24, 24}, {0, 0}, size).SetRaycastTarget(false);
    pk::Image& icon = DialogParts::Icon(cell, "Icon", "Sprites/Props/Prop0", {0, 12}, {76, 76});
    MText& value = DialogParts::Label(cell, "Value", {0, -40}, {size.x, 34}, 26);
    value.SetColor(DialogParts::Ink);
    value.SetBold(true);
    auto& item = cell.AddComponent<GiftPopItem>();
    item.iconIma = pk::Ref<pk::Image>(icon);
    item.valueTex = pk::Ref<MText>(value);
    return item;
}

} // namespace

GiftPopItem& GiftPopItem::Build(pk::SceneObject& parent, const char* name, pk::Vector2 at) {
    return Fill(DialogParts::Element(parent, name, at, CellSize));
}

void GiftPopItem::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        // Fill sizes only the parts inside the cell, so the top object needs its own size here; in
        // Build, Element is given it.
        pk::RectTransform::Of(top).SetSizeDelta(CellSize);
        Fill(top);
    });
}
