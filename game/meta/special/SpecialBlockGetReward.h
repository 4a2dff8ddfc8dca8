#pragma once

#include "game/core/events/EventBase.h"
#include "platform/engine/Vector3.h"

#include <cstdint>

// A special block paid straight into the bag (the level-up stage): the
// in-level counter flies its coins from where the block stood.
class SpecialBlockGetReward : public Tolvane::EventSystem::EventBase<std::int32_t, pk::Vector3> {
public:
    std::int32_t GoldCount() const { return Field1(); }
    pk::Vector3 Position() const { return Field2(); }
};
