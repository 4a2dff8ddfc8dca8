/*
 * Tests three sets of static helpers that keep their state by string key: stopwatches, counting
 * latches that fire an action at zero, and lists that run one action per step. That state outlives
 * a test, so the fixture resets it on both sides and installs its own clock in between. Calls
 * without a key use the newest automatic one. A stopwatch has to be brought up to date before its
 * reading is current, while latches and lists act inside the call itself.
 */
#include "game/core/triggers/TimeStatistics.h"
#include "game/core/triggers/TriggerCounter.h"
#include "game/core/triggers/TriggerLinear.h"
#include "platform/engine/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TriggersTest : public ::testing::Test {
protected:
    TriggersTest() {
        pk::Clock::SetCurrent(&clock);
        TimeStatistics::Reset();
        TriggerCounter::Reset();
        TriggerLinear::Reset();
    }
    ~TriggersTest() override {
        TimeStatistics::Reset();
        TriggerCounter::Reset();
        TriggerLinear::Reset();
        pk::Clock::SetCurrent(nullptr);
    }
    pk::ManualClock clock;
};

TEST_F(TriggersTest, StopwatchReportsWholeSecondsAndKeepsTheFractions) {
    TimeStatistics::Create("level");
    clock.Advance(61.5);
    // 61.5 is cut to 61 for the answer but the half second is kept, so another 0.5 gives 62.
    EXPECT_EQ(TimeStatistics::UpdateTime("level"), 61);
    clock.Advance(0.5);
    EXPECT_EQ(TimeStatistics::UpdateTime("level"), 62);
    // A tenth at a time still adds up.
    for (int i = 0; i < 30; ++i) {
        // Cutting the stored time at each update would lose every tenth and stay at 62; kept
        // fractions make 62 + 3 = 65.
        clock.Advance(0.1);
        TimeStatistics::UpdateTime("level");
    }
    EXPECT_EQ(TimeStatistics::GetTime("level"), 65);
}

TEST_F(TriggersTest, PausedTimeIsNotCounted) {
    TimeStatistics::OnSetPause(true);  // no stopwatch yet: nothing to do
    TimeStatistics::OnSetPause(false);
    TimeStatistics::Create("a");
    clock.Advance(5);
    EXPECT_EQ(TimeStatistics::UpdateTime("a"), 5);
    TimeStatistics::OnSetPause(true);
    // The pause lasts 4 + 6 = 10 seconds and none of it counts: 5 before plus 3 after is 8.
    clock.Advance(4);
    EXPECT_EQ(TimeStatistics::UpdateTime("a"), 5);  // paused stopwatches stand still
    clock.Advance(6);
    TimeStatistics::OnSetPause(false);
    clock.Advance(3);
    EXPECT_EQ(TimeStatistics::UpdateTime("a"), 8);

    // One made during a pause waits for the resume.
    TimeStatistics::OnSetPause(true);
    TimeStatistics::Create("b");
    clock.Advance(7);
    TimeStatistics::OnSetPause(false);
    clock.Advance(2);
    EXPECT_EQ(TimeStatistics::UpdateTime("b"), 2);
}

TEST_F(TriggersTest, StopwatchEndsReadsAndClears) {
    auto model = TimeStatistics::Create("run");
    clock.Advance(4.9);
    EXPECT_EQ(TimeStatistics::GetTime("run"), 0);  // not brought up to date
    // EndTime does its own update, cutting 4.9 to 4, and then freezes the stopwatch, so the next
    // 100 seconds leave no trace.
    EXPECT_EQ(TimeStatistics::EndTime("run"), 4);
    clock.Advance(100);
    EXPECT_EQ(TimeStatistics::UpdateTime("run"), 4);
    EXPECT_TRUE(model->bEnd);
    // Create again starts from zero.
    EXPECT_EQ(TimeStatistics::Create("run"), model);
    clock.Advance(1);
    EXPECT_EQ(TimeStatistics::UpdateTime("run"), 1);
    TimeStatistics::Clear(model);
    EXPECT_FALSE(TimeStatistics::Exists("run"));
    EXPECT_EQ(TimeStatistics::UpdateTime("run"), 0);
    EXPECT_EQ(TimeStatistics::EndTime("missing"), 0);
}

TEST_F(TriggersTest, EmptyKeysAreAutomatic) {
    EXPECT_EQ(TimeStatistics::Create()->key, "1");
    clock.Advance(3);
    EXPECT_EQ(TimeStatistics::Create()->key, "2");
    TimeStatistics::Create("named");  // leaves the automatic keys alone
    clock.Advance(2);
    // Key "2" was made at second 3 and the clock is at 5, hence 2; key "1" has run from the start,
    // hence 5. Clear without a key then removes just the newest.
    EXPECT_EQ(TimeStatistics::UpdateTime(), 2);  // the latest automatic key, "2"
    EXPECT_EQ(TimeStatistics::UpdateTime("1"), 5);
    TimeStatistics::Clear();
    EXPECT_FALSE(TimeStatistics::Exists("2"));
    EXPECT_TRUE(TimeStatistics::Exists("1"));

    EXPECT_EQ(TriggerCounter::Create(nullptr), "1");
    EXPECT_EQ(TriggerCounter::Create(nullptr), "2");
    TriggerCounter::Add();
    EXPECT_EQ(TriggerCounter::Count("2"), 1);
    EXPECT_EQ(TriggerCounter::Count("1"), 0);
    EXPECT_EQ(TriggerLinear::Create()->key, "1");
}

TEST_F(TriggersTest, LatchFiresWhenTheCountReturnsToZero) {
    int fired = 0;
    TriggerCounter::Create([&] { ++fired; }, "load");
    TriggerCounter::Add("load");
    TriggerCounter::Add("load");
    TriggerCounter::Del("load");
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(TriggerCounter::Finish("load"));  // one still outstanding
    TriggerCounter::Del("load");
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(TriggerCounter::Exists("load"));  // removed once fired
    TriggerCounter::Del("load");
    EXPECT_EQ(fired, 1);
}

TEST_F(TriggersTest, KeptLatchFiresAgainAndFinishRunsWhenNothingIsOutstanding) {
    int fired = 0;
    TriggerCounter::Create([&] { ++fired; }, "k", false);
    EXPECT_TRUE(TriggerCounter::Finish("k"));
    EXPECT_EQ(fired, 1);
    TriggerCounter::Add("k");
    TriggerCounter::Del("k");
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(TriggerCounter::Exists("k"));
    TriggerCounter::Add("k");
    TriggerCounter::Init("k");
    EXPECT_EQ(TriggerCounter::Count("k"), 0);
    TriggerCounter::Clear("k");
    EXPECT_FALSE(TriggerCounter::Finish("k"));
}

TEST_F(TriggersTest, LatchActionMayArmTheSameKeyAgain) {
    int second = 0;
    // The action arms a new latch under the key being fired. The old one must be taken out before
    // its action runs, since removing it afterwards would delete the new one.
    TriggerCounter::Create([&] { TriggerCounter::Create([&] { ++second; }, "k"); }, "k");
    EXPECT_TRUE(TriggerCounter::Finish("k"));
    ASSERT_TRUE(TriggerCounter::Exists("k"));
    EXPECT_TRUE(TriggerCounter::Finish("k"));
    EXPECT_EQ(second, 1);
}

TEST_F(TriggersTest, LatchModelOnItsOwn) {
    TriggerCounterModel model;
    int fired = 0;
    model.SetComplete([&] { ++fired; });
    model.Add();
    model.Add();
    // Two are outstanding, so the first Del returns false; the one that reaches 0 returns true and
    // fires. The model is not held under a key here, so it stays usable and Finish fires it again.
    EXPECT_FALSE(model.Del());
    EXPECT_FALSE(model.Finish());
    EXPECT_TRUE(model.Del());
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(model.Finish());
    EXPECT_EQ(fired, 2);
}

TEST_F(TriggersTest, LinearRunsOneActionPerStep) {
    std::vector<std::string> ran;
    TriggerLinear::Create("steps");
    TriggerLinear::Push([&] { ran.push_back("first"); }, "steps");
    TriggerLinear::Push([&] { ran.push_back("second"); }, "steps");
    TriggerLinear::Next("steps");
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    TriggerLinear::Next("steps");
    TriggerLinear::Next("steps");
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    // Create empties the list; Prepend puts an action in front.
    auto model = TriggerLinear::Create("steps");
    EXPECT_EQ(model->Size(), 0u);
    model->Push([&] { ran.push_back("b"); }).Prepend([&] { ran.push_back("a"); });
    ran.clear();
    model->Next();
    model->Next();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // Init rewinds to the first action and keeps the list, unlike Create, which empties it.
    model->Init();
    model->Next();
    EXPECT_EQ(ran.back(), "a");
    TriggerLinear::Clear(model);
    EXPECT_FALSE(TriggerLinear::Exists("steps"));
    TriggerLinear::Next("steps");  // gone: nothing
}

TEST_F(TriggersTest, LinearActionThatStepsRunsTheNextOne) {
    std::vector<int> ran;
    TriggerLinear::Create("chain");
    // Next must move its position forward before running the action; otherwise this inner call
    // would run the first action again without end. The second action clears the list while both
    // calls are still under way, so the third is never reached.
    TriggerLinear::Push([&] { ran.push_back(1); TriggerLinear::Next("chain"); }, "chain");
    TriggerLinear::Push([&] { ran.push_back(2); TriggerLinear::Clear("chain"); }, "chain");
    TriggerLinear::Push([&] { ran.push_back(3); }, "chain");
    TriggerLinear::Next("chain");
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(TriggerLinear::Exists("chain"));
}

} // namespace
