// Counts heap allocations of this program to show that a dispatch of a class
// already dispatched once allocates nothing.
#include "game/core/events/EventBase.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventSubscriber.h"
#include "game/core/events/Witness.h"
#include "tests/AllocationCounter.h"

#include <gtest/gtest.h>

using testalloc::g_allocations;

using namespace Tolvane::EventSystem;

namespace {
struct Payload {
    int a;
};
class ThreeEvent : public EventBase<Payload*, int, bool> {};
struct Sender : IEventSender {};
} // namespace

TEST(TypedBusAllocationTest, dispatch_after_the_first_allocates_nothing) {
    Sender sender;
    Payload payload{1};
    int sum = 0;
    EventSubscriber owner;
    for (int i = 0; i < 3; ++i) owner.Subscribe<ThreeEvent>([&](const ThreeEvent& e) { sum += e.Field2(); });
    // Nested dispatch of the same class needs a second object; afterwards it is pooled too.
    owner.Subscribe<ThreeEvent>([&](const ThreeEvent& e) {
        if (e.Field3()) EventDispatcher::DispatchEvent(sender, Witness<ThreeEvent>::_, &payload, 1, false);
    });
    EventDispatcher::DispatchEvent(sender, Witness<ThreeEvent>::_, &payload, 1, true);

    const long before = g_allocations;
    for (int i = 0; i < 100; ++i) EventDispatcher::DispatchEvent(sender, Witness<ThreeEvent>::_, &payload, 1, true);
    EXPECT_EQ(g_allocations, before);
    EXPECT_EQ(sum, 6 * 101);
}
