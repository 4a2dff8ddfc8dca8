#pragma once

#include "game/core/events/EventBase.h"
#include "platform/engine/Vector3.h"

// A key was collected; StartPos is its piece's cell in the board's local space.
class CollectKeyEvent : public Tolvane::EventSystem::EventBase<pk::Vector3> {
public:
    pk::Vector3 StartPos() const { return Field1(); }
};

// A chest-room opening was spent, or three were added by a video.
class OpenCountChangeEvent : public Tolvane::EventSystem::EventBase<> {};
