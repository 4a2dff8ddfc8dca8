/*
 * Fills a reward cell from an item id and a value, where the id decides what the value means: a
 * count, minutes, or the id of a skin.
 */
#include "game/meta/rewards/RewardItemBase.h"

#include "game/meta/rewards/Global.h"
#include "game/meta/skins/SkinManager.h"

void RewardItemBase::SetInfo(std::int32_t nType, std::int32_t value) { SetReward(static_cast<PropID>(nType), value); }

void RewardItemBase::SetReward(PropID pType, std::int32_t value) {
    // The id has to be stored first, because SetValue branches on it.
    SetPropId(pType);
    SetValue(value);
}

void RewardItemBase::SetPropId(PropID pType) {
    _propId = pType;
    // A skin's icon depends on its value, so none is looked up until SetValue runs.
    if (pk::Image* icon = iconImg.Get()) icon->SetSprite(pType == PropID::Skin ? std::string() : Global::GetPropSprite(pType));
}

void RewardItemBase::SetValue(std::int32_t value) {
    _value = value;
    // For a skin the value is its id: the icon is the skin's and no count shows.
    if (_propId == PropID::Skin) {
        if (pk::Image* icon = iconImg.Get()) icon->SetSprite(SkinManager::I().GetSkinIconByID(value));
        if (MText* text = valueTex.Get()) text->Owner().SetActive(false);
        return;
    }
    if (MText* text = valueTex.Get()) {
        // A cell that showed a skin before has its text switched off, so it is switched on again.
        text->Owner().SetActive(true);
        text->SetText(Global::GetPropCountInfo(_propId, value));
    }
}

void RewardItem::SetInfo(std::int32_t nType, std::int32_t value) {
    SetReward(static_cast<PropID>(nType), value);
    if (pk::SceneObject* effect = _skinEffect.Get()) effect->SetActive(static_cast<PropID>(nType) == PropID::Skin);
}
