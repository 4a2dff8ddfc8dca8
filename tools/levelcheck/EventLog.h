#pragma once

#include "game/core/events/EventSubscriber.h"

#include <string>
#include <vector>

namespace levelcheck {

// Every gameplay event as one line, "NodeMovedEvent(Arrow(2, 0), (2, 0))",
// in dispatch order. Subscribes before the board, as the game's controls do.
class EventLog {
public:
    EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<std::string> Take();

private:
    std::vector<std::string> _lines;
    Tolvane::EventSystem::EventSubscriber _subscriber;
};

} // namespace levelcheck
