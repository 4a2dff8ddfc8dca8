#pragma once

#include "game/core/events/EventBase.h"

namespace Scenes::GameScene {

// The player level rose; the bar refreshes.
class UserLevelUpdateEvent : public Tolvane::EventSystem::EventBase<> {};

} // namespace Scenes::GameScene
