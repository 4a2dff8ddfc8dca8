#pragma once

#include <cstddef>
#include <cstdint>

namespace Tolvane::EventSystem {

// Identifies an event class on the bus; dense, so the bus can index by it.
using EventType = std::size_t;

namespace detail {
EventType NextEventType();
}

template <class T>
EventType EventTypeOf() {
    static const EventType type = detail::NextEventType();
    return type;
}

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Release() = 0;
};

class Event : public IEvent {
public:
    // Millisecond tick counter (wrapping) taken when the event is set up for a dispatch.
    std::int32_t Timestamp = 0;

    void Initialize();
    // Pooled events keep their payload until reused; handlers must not hold on to them.
    void Release() final {}

    template <class T>
    static T Return(T value) { return value; }
};

} // namespace Tolvane::EventSystem
