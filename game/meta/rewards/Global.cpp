#include "game/meta/rewards/Global.h"

#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Log.h"

std::string Global::GetPropCountInfo(PropID type, std::int32_t value) {
    if (value == 0) return {};
    if (type != PropID::UnlimitedEnergy) return "x" + std::to_string(value);
    std::string text;
    const std::int32_t days = value / 1440;
    if (value >= 1440) text += std::to_string(days) + "d";
    if (const std::int32_t hours = value / 60 - days * 24; hours > 0) text += std::to_string(hours) + "h";
    if (const std::int32_t minutes = value % 60; minutes > 0) text += std::to_string(minutes) + "m";
    return text;
}

std::string Global::GetPropSprite(PropID type) {
    const std::string path = "Sprites/Props/Prop" + std::to_string(static_cast<std::int32_t>(type));
    if (auto sprite = ResMgr::LoadSprite(path)) return *sprite;
    pk::Log::Error("Global: no item icon \"" + path + "\"");
    return {};
}
