/*
 * Drives a process-wide event bus from outside: subscribers register handlers for an event class,
 * a dispatch carries a payload to them, and the bus is then asked for its handler and idle-object
 * counts. Handler lists and pools are kept per class, so giving a test its own number N keeps its
 * results apart from the others. Handlers capture locals of the test by reference. A subscriber
 * that is disposed or destroyed takes its handlers off the bus, which ends the use of those
 * locals.
 */
#include "game/core/events/EventBase.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventSubscriber.h"
#include "game/core/events/Witness.h"
#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tolvane::EventSystem;

namespace {

// The bus is process-wide, so every test dispatches classes of its own.
template <int N>
class IntEvent : public EventBase<int> {
public:
    int Value() const { return Field1(); }
};

template <int N>
class EmptyEvent : public EventBase<> {};

struct Sender : IEventSender {};
const Sender sender;

// The Witness argument is what picks the event class, since the value alone is just an int. N has
// to be given explicitly because it cannot be deduced.
template <int N>
void Send(int value) {
    EventDispatcher::DispatchEvent(sender, Witness<IntEvent<N>>::_, value);
}

// Tells three outcomes apart in the tests below: 1 after plain reuse, 2 after a nested dispatch, 0
// when no object was made or the object was dropped.
template <int N>
std::size_t Idle() {
    return EventDispatcher::Pool().IdleCount(EventTypeOf<IntEvent<N>>());
}

} // namespace

TEST(TypedBusPoolTest, class_never_subscribed_is_not_pooled) {
    Send<1>(5);
    // Dispatching does not register a class. With no registration there is also nothing for the
    // pool to hold.
    EXPECT_FALSE(EventDispatcher::IsRegistered(EventTypeOf<IntEvent<1>>()));
    EXPECT_EQ(Idle<1>(), 0u);
}

TEST(TypedBusPoolTest, consecutive_dispatches_reuse_one_object_and_a_kept_reference_sees_the_new_payload) {
    std::vector<const IntEvent<2>*> seen;
    EventSubscriber owner;
    owner.Subscribe<IntEvent<2>>([&](const IntEvent<2>& e) { seen.push_back(&e); });

    Send<2>(1);
    Send<2>(2);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    // The pointer saved during the first dispatch now reads 2, not 1, because the second dispatch
    // refilled the same object. A handler must copy what it wants to keep rather than hold the
    // reference.
    EXPECT_EQ(seen[0]->Value(), 2);
    EXPECT_EQ(Idle<2>(), 1u);
}

TEST(TypedBusPoolTest, emptied_list_runs_nothing_and_makes_no_object) {
    int calls = 0;
    {
        // The inner scope destroys the subscriber before the dispatch, leaving the class with an
        // empty handler list.
        EventSubscriber owner;
        owner.Subscribe<IntEvent<3>>([&](const IntEvent<3>&) { ++calls; });
    }
    Send<3>(1);
    EXPECT_EQ(calls, 0);
    // Registration outlives the last handler. The idle count of 0 below therefore comes from a
    // registered class with an empty list, a different case from a class never subscribed.
    EXPECT_TRUE(EventDispatcher::IsRegistered(EventTypeOf<IntEvent<3>>()));
    EXPECT_EQ(Idle<3>(), 0u);
}

TEST(TypedBusPoolTest, timestamp_is_the_clock_tick_count) {
    pk::ManualClock clock;
    pk::Clock::SetCurrent(&clock);
    clock.SetRealtime(12.345);
    clock.BeginFrame();
    // No tick count expected here is negative, so -1 would show that the handler never ran.
    std::int32_t stamp = -1;
    EventSubscriber owner;
    owner.Subscribe<EmptyEvent<4>>([&](const EmptyEvent<4>& e) { stamp = e.Timestamp; });
    EventDispatcher::DispatchEvent(sender, Witness<EmptyEvent<4>>::_);
    // Detaches the local clock before it goes out of scope, as the global pointer would dangle
    // otherwise. The checks below read the object directly.
    pk::Clock::SetCurrent(nullptr);
    EXPECT_EQ(stamp, clock.TickCount());
    EXPECT_EQ(stamp, 12345);
}

TEST(TypedBusOrderTest, handlers_run_in_registration_order_across_owners) {
    std::vector<std::string> calls;
    EventSubscriber a, b;
    a.Subscribe<IntEvent<10>>([&](const IntEvent<10>&) { calls.push_back("a1"); });
    b.Subscribe<IntEvent<10>>([&](const IntEvent<10>&) { calls.push_back("b1"); });
    a.Subscribe<IntEvent<10>>([&](const IntEvent<10>&) { calls.push_back("a2"); });
    Send<10>(0);
    // Owner a subscribes on both sides of b, so calls grouped by owner would give a1, a2, b1
    // instead.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));

    calls.clear();
    a.Dispose();
    Send<10>(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"b1"}));
}

TEST(TypedBusOrderTest, handler_subscribed_twice_runs_twice_and_one_dispose_removes_both) {
    int calls = 0;
    // One callable is passed twice. Registrations are not merged by equality, so the handler count
    // is 2, and Dispose removes whatever the owner registered.
    auto handler = [&](const IntEvent<11>&) { ++calls; };
    EventSubscriber owner;
    owner.Subscribe<IntEvent<11>>(handler);
    owner.Subscribe<IntEvent<11>>(handler);
    Send<11>(0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(EventDispatcher::HandlerCount(EventTypeOf<IntEvent<11>>()), 2u);

    owner.Dispose();
    Send<11>(0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(EventDispatcher::HandlerCount(EventTypeOf<IntEvent<11>>()), 0u);

    owner.Subscribe<IntEvent<11>>(handler);  // a disposed subscriber can subscribe again
    Send<11>(0);
    EXPECT_EQ(calls, 3);
}

TEST(TypedBusNestingTest, nested_dispatch_of_the_same_class_completes_first_and_keeps_the_outer_payload) {
    std::vector<std::string> calls;
    std::vector<const IntEvent<20>*> objects;
    EventSubscriber owner;
    owner.Subscribe<IntEvent<20>>([&](const IntEvent<20>& e) {
        calls.push_back("h1:" + std::to_string(e.Value()));
        // Only the first handler records addresses, so two entries mean one for the outer dispatch
        // and one for the nested one.
        objects.push_back(&e);
        if (e.Value() == 1) Send<20>(2);
    });
    owner.Subscribe<IntEvent<20>>([&](const IntEvent<20>& e) { calls.push_back("h2:" + std::to_string(e.Value())); });

    Send<20>(1);

    // h1 receives 1 and sends 2 before returning, so h1:2 and h2:2 run to completion first. The
    // outer walk then resumes with h2, which still reads 1 because the nested dispatch filled
    // another object.
    EXPECT_EQ(calls, (std::vector<std::string>{"h1:1", "h1:2", "h2:2", "h2:1"}));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(objects[0], objects[1]);
    EXPECT_EQ(Idle<20>(), 2u);  // both objects went back to the pool
}

// A handler changes the handler list of the class being walked.
TEST(TypedBusWalkTest, handlers_released_during_a_walk_are_never_called) {
    struct Case {
        const char* name;
        int victim;  // which of h0..h2 the handler h1 releases
        std::vector<int> expected;
    };
    // Handler h1 does the releasing. By then h0 has already run, so releasing it changes nothing
    // in this walk, while h2 has not run yet and must be skipped.
    const Case cases[] = {
        {"release an earlier handler", 0, {0, 1, 2}},
        {"release itself", 1, {0, 1, 2}},
        {"release a later handler", 2, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> calls;
        // Each owner lives on the heap and is destroyed by the release, so a
        // call into a released handler would touch freed memory.
        std::vector<std::unique_ptr<EventSubscriber>> owners;
        for (int i = 0; i < 3; ++i) owners.push_back(std::make_unique<EventSubscriber>());
        for (int i = 0; i < 3; ++i) {
            auto tag = std::make_shared<int>(i);
            // i and tag are captured by value and belong to the closure. With victim 1 the
            // closure's own subscriber is destroyed while it runs, so the bus has to keep the
            // closure alive until the call returns.
            owners[i]->Subscribe<IntEvent<30>>([&, i, tag](const IntEvent<30>&) {
                calls.push_back(*tag);
                if (i == 1) owners[c.victim].reset();
                calls.back() = *tag;  // still reads its own capture after releasing itself
            });
        }
        Send<30>(0);
        EXPECT_EQ(calls, c.expected);

        calls.clear();
        // If h1 is still subscribed, it resets a pointer that is already null, which does nothing.
        Send<30>(0);
        std::vector<int> after;
        for (int i = 0; i < 3; ++i)
            if (i != c.victim) after.push_back(i);
        EXPECT_EQ(calls, after);
        // The next case uses the same event class, so its list must be empty again by then.
        owners.clear();
    }
}

TEST(TypedBusWalkTest, handlers_added_during_a_walk_wait_for_the_next_dispatch) {
    std::vector<std::string> calls;
    EventSubscriber owner, late;
    bool added = false;
    owner.Subscribe<IntEvent<31>>([&](const IntEvent<31>&) {
        calls.push_back("first");
        // Without this guard the second dispatch would add sixteen more handlers.
        if (added) return;
        added = true;
        // Enough additions to make the list grow while this handler runs.
        for (int i = 0; i < 16; ++i) late.Subscribe<IntEvent<31>>([&](const IntEvent<31>&) { calls.push_back("late"); });
        calls.push_back("first-after");
    });
    owner.Subscribe<IntEvent<31>>([&](const IntEvent<31>&) { calls.push_back("second"); });

    Send<31>(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first-after", "second"}));

    calls.clear();
    Send<31>(0);
    // First, second and the sixteen late handlers make 18. The early return keeps "first-after"
    // out, so index 2 is the first late call.
    EXPECT_EQ(calls.size(), 18u);
    EXPECT_EQ(calls[2], "late");
}

TEST(TypedBusWalkTest, release_inside_a_nested_dispatch_also_holds_for_the_enclosing_walk) {
    std::vector<std::string> calls;
    auto victim = std::make_unique<EventSubscriber>();
    EventSubscriber owner;
    owner.Subscribe<IntEvent<32>>([&](const IntEvent<32>& e) {
        calls.push_back("h1:" + std::to_string(e.Value()));
        if (e.Value() == 1) Send<32>(2);
    });
    owner.Subscribe<IntEvent<32>>([&](const IntEvent<32>& e) {
        calls.push_back("h2:" + std::to_string(e.Value()));
        // The nested walk removes h3 while the outer walk has yet to reach it. Neither walk may
        // call it afterwards, so no h3 entry appears for value 2 or value 1.
        if (e.Value() == 2) victim.reset();
    });
    victim->Subscribe<IntEvent<32>>([&](const IntEvent<32>& e) { calls.push_back("h3:" + std::to_string(e.Value())); });

    Send<32>(1);

    EXPECT_EQ(calls, (std::vector<std::string>{"h1:1", "h1:2", "h2:2", "h2:1"}));
    EXPECT_EQ(EventDispatcher::HandlerCount(EventTypeOf<IntEvent<32>>()), 2u);
}

TEST(TypedBusFailureTest, throwing_handler_ends_the_dispatch_and_drops_the_object) {
    std::vector<std::string> calls;
    auto released = std::make_unique<EventSubscriber>();
    EventSubscriber owner;
    owner.Subscribe<IntEvent<40>>([&](const IntEvent<40>& e) {
        calls.push_back("h1");
        if (e.Value() == 1) {
            // Releasing before the throw leaves a removed handler in a walk that ends by
            // exception, so the list must be tidied on that path too.
            released.reset();
            throw std::runtime_error("boom");
        }
    });
    released->Subscribe<IntEvent<40>>([&](const IntEvent<40>&) { calls.push_back("released"); });
    owner.Subscribe<IntEvent<40>>([&](const IntEvent<40>&) { calls.push_back("h3"); });

    EXPECT_THROW(Send<40>(1), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"h1"}));
    // The object in use when the exception passed is not returned to the pool. The next successful
    // dispatch makes a new one, which gives the idle count of 1 at the end.
    EXPECT_EQ(Idle<40>(), 0u);

    // The bus is usable afterwards and the handler released in the failed walk is gone.
    calls.clear();
    Send<40>(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"h1", "h3"}));
    EXPECT_EQ(EventDispatcher::HandlerCount(EventTypeOf<IntEvent<40>>()), 2u);
    EXPECT_EQ(Idle<40>(), 1u);
}
