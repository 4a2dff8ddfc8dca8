/*
 * Fills one reward cell; an icon or text the template leaves out is skipped.
 */
#include "game/meta/store/PropItem.h"

#include "game/meta/rewards/Global.h"

void PropItem::SetInfo(int id, int count) {
    const auto item = static_cast<PropID>(id);
    if (MText* text = numberTex.Get()) text->SetText(Global::GetPropCountInfo(item, count));
    if (pk::Image* icon = iconImg.Get()) icon->SetSprite(Global::GetPropSprite(item));
}
