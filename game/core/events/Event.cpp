/*
 * Numbers event types upwards from 0 in order of first request, and stamps events with the clock's
 * ticks.
 */
#include "game/core/events/Event.h"

#include "platform/engine/Clock.h"

namespace Tolvane::EventSystem {

namespace detail {
EventType NextEventType() {
    static EventType next = 0;
    return next++;
}
} // namespace detail

void Event::Initialize() { Timestamp = pk::Clock::Current().TickCount(); }

} // namespace Tolvane::EventSystem
