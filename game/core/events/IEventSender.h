#pragma once

namespace Tolvane::EventSystem {

// Marks the classes allowed to dispatch typed events.
class IEventSender {
protected:
    ~IEventSender() = default;
};

} // namespace Tolvane::EventSystem
