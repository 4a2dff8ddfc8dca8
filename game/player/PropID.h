#pragma once

#include "game/core/util/EnumExtend.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// The economy's item ids. The member names are part of the string-bus keys
// ("Update.Hammer") and of the stored JSON ({"Hammer":3}).
enum class PropID : std::int32_t {
    Money = 0,
    Energy = 1,
    Star = 2,
    Hammer = 10,
    Back = 11,
    Skin = 20,
    AdFree = 30,
    UnlimitedEnergy = 31,
    EnergyAutoRecoveryUpLimit = 32,
};

template <>
struct EnumNames<PropID> {
    static constexpr std::array<std::pair<PropID, std::string_view>, 9> entries{{
        {PropID::Money, "Money"},
        {PropID::Energy, "Energy"},
        {PropID::Star, "Star"},
        {PropID::Hammer, "Hammer"},
        {PropID::Back, "Back"},
        {PropID::Skin, "Skin"},
        {PropID::AdFree, "AdFree"},
        {PropID::UnlimitedEnergy, "UnlimitedEnergy"},
        {PropID::EnergyAutoRecoveryUpLimit, "EnergyAutoRecoveryUpLimit"},
    }};
};

// Whether the one grant path (UserData::GrantItem) can give the item to a
// player; the raised recovery cap and numbers outside the list cannot.
constexpr bool IsGrantable(PropID id) {
    switch (id) {
    case PropID::Money:
    case PropID::Energy:
    case PropID::Star:
    case PropID::Hammer:
    case PropID::Back:
    case PropID::Skin:
    case PropID::AdFree:
    case PropID::UnlimitedEnergy:
        return true;
    case PropID::EnergyAutoRecoveryUpLimit:
        break;
    }
    return false;
}
