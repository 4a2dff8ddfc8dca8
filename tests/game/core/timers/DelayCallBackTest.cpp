/*
 * Drives a delay list by hand: a test sets the clock, calls Update, and reads the tags that fired.
 * Add works out the due time from the current clock and returns an id for Remove; Update calls the
 * entries that are past due, earliest first. Lists may share a pool of spare nodes, but ids and
 * entries belong to a single list. The current clock is global, so the fixture installs its own
 * before a test and clears it afterwards.
 */
#include "game/core/timers/DelayCallBack.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using Tolvane::Time::DelayCallBack;

namespace {

// A delay list on a clock of the test's own.
class DelayCallBackTest : public ::testing::Test {
protected:
    DelayCallBackTest() { pk::Clock::SetCurrent(&clock); }
    ~DelayCallBackTest() override { pk::Clock::SetCurrent(nullptr); }

    std::function<void()> Note(std::string tag) {
        return [this, tag] { fired.push_back(tag); };
    }
    void At(double now) {
        clock.SetRealtime(now);
        list.Update();
    }

    pk::ManualClock clock;
    std::shared_ptr<DelayCallBack::SparePool> pool = std::make_shared<DelayCallBack::SparePool>();
    DelayCallBack list{pool};
    std::vector<std::string> fired;
};

using Tags = std::vector<std::string>;

TEST_F(DelayCallBackTest, fires_only_when_time_is_strictly_later_than_due) {
    clock.SetRealtime(10);
    list.Add(1.5, Note("a"));
    // Due at 10 + 1.5 = 11.5, and equal is not later, so this pass fires nothing.
    At(11.5);
    EXPECT_TRUE(fired.empty());
    At(11.500001);
    EXPECT_EQ(fired, Tags{"a"});
    At(20);
    EXPECT_EQ(fired, Tags{"a"}) << "an entry fires once";
}

TEST_F(DelayCallBackTest, due_order_with_equal_times_newest_first) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> adds;  // tag, delay, in order of adding
        Tags expected;
    };
    const Case cases[] = {
        {"ascending", {{"a", 1}, {"b", 2}, {"c", 3}}, {"a", "b", "c"}},
        {"descending", {{"c", 3}, {"b", 2}, {"a", 1}}, {"a", "b", "c"}},
        {"equal times", {{"first", 1}, {"second", 1}, {"third", 1}}, {"third", "second", "first"}},
        {"equal among others", {{"x", 2}, {"early", 1}, {"y", 2}, {"late", 3}}, {"early", "y", "x", "late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each row, with the clock back at 0, so due times equal the delays in the
        // table.
        DelayCallBack fresh;
        fired.clear();
        clock.SetRealtime(0);
        for (const auto& [tag, delay] : c.adds) fresh.Add(delay, Note(tag));
        // One late frame, as after a stay in the background: all fire, in due order.
        clock.SetRealtime(100);
        fresh.Update();
        EXPECT_EQ(fired, c.expected);
    }
}

TEST_F(DelayCallBackTest, entry_added_by_a_firing_callback_waits_for_the_next_pass) {
    list.Add(1, [&] {
        fired.push_back("outer");
        // Due at 2 + 0 = 2 while the clock still reads 2, so the strict comparison holds it back;
        // at 2.01 it is late enough.
        list.Add(0, Note("inner"));
    });
    At(2);
    EXPECT_EQ(fired, Tags{"outer"});
    At(2.01);
    EXPECT_EQ(fired, (Tags{"outer", "inner"}));
}

TEST_F(DelayCallBackTest, cancelling_from_a_callback_stops_an_entry_due_in_the_same_pass) {
    // Captured by reference because the id is known only after the second Add, which comes before
    // any callback runs.
    std::int32_t victim = 0;
    list.Add(1, [&] {
        fired.push_back("a");
        list.Remove(victim);
    });
    victim = list.Add(2, Note("b"));
    list.Add(3, Note("c"));
    At(10);
    EXPECT_EQ(fired, (Tags{"a", "c"}));
}

TEST_F(DelayCallBackTest, ids_count_per_list_and_foreign_or_spent_ids_cancel_nothing) {
    DelayCallBack other{pool};
    EXPECT_EQ(list.Add(1, Note("a")), 1);
    EXPECT_EQ(list.Add(1, Note("b")), 2);
    EXPECT_EQ(other.Add(1, Note("x")), 1);
    const std::int32_t spent = other.Add(0.5, Note("spent"));
    EXPECT_EQ(spent, 2);

    clock.SetRealtime(0.75);
    other.Update();
    EXPECT_EQ(fired, Tags{"spent"});

    list.Remove(0);        // never issued
    list.Remove(99);       // never issued
    other.Remove(spent);   // already fired
    other.Remove(3);       // an id only the other list could issue next
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(other.Count(), 1u);

    // Id 1 is valid in both lists, so the counts below tell whose entry went.
    other.Remove(1);  // cancels the other list's entry, not ours
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(other.Count(), 0u);
}

TEST_F(DelayCallBackTest, cancelled_nodes_are_reused_through_the_shared_spare_stack) {
    DelayCallBack other{pool};
    const std::int32_t id = list.Add(5, Note("cancelled"));
    list.Remove(id);
    EXPECT_EQ(pool->size(), 1u);
    EXPECT_TRUE(pool->front().Handler == nullptr) << "a spare node keeps no callback alive";

    // The other list takes its node from the pool that the first list filled, which is why the
    // size drops to 0.
    other.Add(1, Note("reused"));
    EXPECT_EQ(pool->size(), 0u);
    At(10);
    other.Update();
    EXPECT_EQ(fired, Tags{"reused"});
}

TEST_F(DelayCallBackTest, a_delay_that_is_not_a_number_is_refused) {
    pk::Log::Capture capture;
    // NaN compares false with every number, so a due time made from it could never be passed. The
    // returned 0 marks the refusal, as real ids start at 1.
    EXPECT_EQ(list.Add(std::nan(""), Note("nan")), 0);
    EXPECT_TRUE(capture.Contains("not a number", pk::LogLevel::Error));
    list.Add(1, Note("a"));
    At(2);
    EXPECT_EQ(fired, Tags{"a"}) << "nothing holds up the list";
}

TEST_F(DelayCallBackTest, a_throwing_callback_is_unlinked_and_the_rest_fire_next_pass) {
    list.Add(1, [] { throw std::runtime_error("boom"); });
    list.Add(2, Note("b"));
    clock.SetRealtime(5);
    EXPECT_THROW(list.Update(), std::runtime_error);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(list.Count(), 1u);
    // The clock has not moved: b was already due at 2 and was merely held up when the exception
    // ended the first pass. The throwing entry is gone, so it cannot block b again.
    list.Update();
    EXPECT_EQ(fired, Tags{"b"});
}

} // namespace
