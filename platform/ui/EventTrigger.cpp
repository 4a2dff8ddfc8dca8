#include "platform/ui/EventTrigger.h"

namespace pk {

std::size_t EventTrigger::CountOf(EventTriggerType type) const {
    std::size_t n = 0;
    for (const auto& entry : _entries) n += entry.first == type ? 1 : 0;
    return n;
}

void EventTrigger::Run(EventTriggerType type, const PointerEventData& data) const {
    // A handler may register more; those hear the next event.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (_entries[i].first == type) _entries[i].second(data);
}

} // namespace pk
