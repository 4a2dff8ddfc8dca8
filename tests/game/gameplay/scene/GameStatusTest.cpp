#include "GameSceneFixture.h"

#include "game/gameplay/model/GameplayEvents.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using GameScene_Main::GameStatus;

const char* Name(GameStatus s) {
    switch (s) {
    case GameStatus::None: return "None";
    case GameStatus::Waiting: return "Waiting";
    case GameStatus::Playing: return "Playing";
    case GameStatus::Victory: return "Victory";
    case GameStatus::Failure: return "Failure";
    }
    return "?";
}

// The status rule: from a status, a request (forced or not) is granted or
// refused, moves the status and the count of nested pause requests.
struct Transition {
    GameStatus from;
    int waiting;  // nested requests pending before the request
    GameStatus request;
    bool force;
    bool granted;
    GameStatus to;
    int waitingAfter;
};

void PrintTo(const Transition& t, std::ostream* os) {
    *os << Name(t.from) << "(" << t.waiting << ") + " << (t.force ? "forced " : "") << Name(t.request);
}

std::string CaseName(const ::testing::TestParamInfo<Transition>& info) {
    const Transition& t = info.param;
    return std::string(Name(t.from)) + std::to_string(t.waiting) + "_" + (t.force ? "force_" : "") + Name(t.request);
}

constexpr GameStatus N = GameStatus::None, W = GameStatus::Waiting, P = GameStatus::Playing, V = GameStatus::Victory,
                     F = GameStatus::Failure;

const Transition kTransitions[] = {
    // None is never granted, forced or not.
    {P, 0, N, false, false, P, 0},
    {P, 0, N, true, false, P, 0},
    // None, Victory and Failure refuse every unforced request.
    {N, 0, P, false, false, N, 0},
    {V, 0, F, false, false, V, 0},
    {F, 0, P, false, false, F, 0},
    {V, 0, W, false, false, V, 0},
    // Forced requests are granted from anywhere.
    {F, 0, P, true, true, P, 0},
    {N, 0, P, true, true, P, 0},
    {V, 0, P, true, true, P, 0},
    // Playing grants everything but None, itself included.
    {P, 0, W, false, true, W, 0},
    {P, 0, P, false, true, P, 0},
    {P, 0, V, false, true, V, 0},
    {P, 0, F, false, true, F, 0},
    // Waiting counts nested pauses and answers releases in order.
    {W, 0, W, false, false, W, 1},
    {W, 2, W, false, false, W, 3},
    {W, 1, P, false, false, W, 0},
    {W, 0, P, false, true, P, 0},
    // A level passed or lost while waiting still ends.
    {W, 1, V, false, true, V, 1},
    {W, 0, F, false, true, F, 0},
};

class StatusRuleTest : public GameSceneFixture, public ::testing::WithParamInterface<Transition> {
protected:
    // Brings the manager to a status with a number of nested pause requests.
    void Prepare(GameStatus status, int waiting) {
        if (status == GameStatus::None) {
            GM()._ClearGameStatus();
            return;
        }
        GM().ModifyGameStatus(GameStatus::Playing, true);
        if (status == GameStatus::Waiting) {
            GM().ModifyGameStatus(GameStatus::Waiting, false);
            for (int i = 0; i < waiting; ++i) GM().ModifyGameStatus(GameStatus::Waiting, false);
            return;
        }
        if (status == GameStatus::Victory && waiting > 0) {
            GM().ModifyGameStatus(GameStatus::Waiting, false);
            for (int i = 0; i < waiting; ++i) GM().ModifyGameStatus(GameStatus::Waiting, false);
        }
        GM().ModifyGameStatus(status, true);
    }
};

TEST_P(StatusRuleTest, grants_or_refuses_and_emits_the_granted_status) {
    Enter(1);
    const Transition& t = GetParam();
    Prepare(t.from, t.waiting);
    ASSERT_EQ(GM().Status(), t.from);
    ASSERT_EQ(GM().WaitingNumber(), t.waiting);

    std::vector<GameStatus> emitted;
    const auto token = EventMgr::On(GameManager::StatusChangeKey, [&](GameStatus s) { emitted.push_back(s); });
    EXPECT_EQ(GM().ModifyGameStatus(t.request, t.force), t.granted);
    EventMgr::Off(GameManager::StatusChangeKey, token);

    EXPECT_EQ(GM().Status(), t.to);
    EXPECT_EQ(GM().WaitingNumber(), t.waitingAfter);
    EXPECT_EQ(emitted, t.granted ? std::vector<GameStatus>{t.to} : std::vector<GameStatus>{});
}

INSTANTIATE_TEST_SUITE_P(Rule, StatusRuleTest, ::testing::ValuesIn(kTransitions), CaseName);

class GameStatusTest : public GameSceneFixture {
protected:
    void Pause(bool on, const char* reason = "Pause") { EventMgr::Emit(GameManager::PauseKey, on, std::string(reason)); }
};

TEST_F(GameStatusTest, nested_pause_requests_resume_play_with_the_last_release) {
    Enter(1);
    Pause(true);
    Pause(true, "PropNotEnough");
    EXPECT_EQ(GM().Status(), GameStatus::Waiting);
    Pause(false, "PropNotEnough");
    EXPECT_EQ(GM().Status(), GameStatus::Waiting);
    Pause(false);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
}

TEST_F(GameStatusTest, the_level_build_starts_with_no_pause_pending_and_no_hammer) {
    Enter(1);
    Pause(true);
    Pause(true);  // one nested request pending
    GM().ChangeHammerMode(true);
    GM().Reset();
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_EQ(GM().WaitingNumber(), 0);
    EXPECT_FALSE(GM().HammerActivated);
    // A pause now is answered by its own release.
    Pause(true);
    Pause(false);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
}

struct Tapping {
    const char* name;
    GameStatus status;
    bool plays;
};

void PrintTo(const Tapping& t, std::ostream* os) { *os << t.name; }

class TapStatusTest : public GameSceneFixture, public ::testing::WithParamInterface<Tapping> {};

// Taps reach the board only while a level plays (or waits under a dialog
// that leaves the board reachable).
TEST_P(TapStatusTest, a_tap_on_the_front_arrow) {
    Enter(1);
    GM().ModifyGameStatus(GetParam().status, true);
    if (GetParam().status == GameStatus::None) GM()._ClearGameStatus();
    TapCell({2, 0});
    Run(0.2);
    EXPECT_EQ(Board().Nodes().size(), GetParam().plays ? 2u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Statuses, TapStatusTest,
                         ::testing::Values(Tapping{"Playing", GameStatus::Playing, true},
                                           Tapping{"Waiting", GameStatus::Waiting, true},
                                           Tapping{"None", GameStatus::None, false},
                                           Tapping{"Victory", GameStatus::Victory, false},
                                           Tapping{"Failure", GameStatus::Failure, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStatusTest, a_failure_after_a_victory_is_refused) {
    Enter(1);
    ASSERT_TRUE(GM().ModifyGameStatus(GameStatus::Victory, false));
    EXPECT_FALSE(GM().ModifyGameStatus(GameStatus::Failure, false));
    EXPECT_EQ(GM().Status(), GameStatus::Victory);
}

TEST_F(GameStatusTest, clear_drops_the_board_model_and_its_subscriptions) {
    Enter(1);
    const std::size_t before = Tolvane::EventSystem::EventDispatcher::HandlerCount(
        Tolvane::EventSystem::EventTypeOf<Ornix::GamePlay::NodeMovedEvent>());
    GM().Clear();
    EXPECT_EQ(GM().GetLevel(), nullptr);
    EXPECT_EQ(GM().GetLevelView(), nullptr);
    EXPECT_EQ(GM().Root()->ChildCount(), 3u);  // destroyed at the end of the frame
    Frame();
    EXPECT_EQ(GM().Root()->ChildCount(), 0u);
    const std::size_t after = Tolvane::EventSystem::EventDispatcher::HandlerCount(
        Tolvane::EventSystem::EventTypeOf<Ornix::GamePlay::NodeMovedEvent>());
    // The views and the undo stack no longer listen, and a build after
    // the teardown listens exactly as before it.
    EXPECT_LT(after, before);
    GM().Reset();
    EXPECT_EQ(Tolvane::EventSystem::EventDispatcher::HandlerCount(
                  Tolvane::EventSystem::EventTypeOf<Ornix::GamePlay::NodeMovedEvent>()),
              before);
}

} // namespace

namespace {

// A manager placed without a board root builds the board model alone; its
// teardown still drops the model and what it listens to.
TEST_F(GameStatusTest, clear_drops_a_board_that_has_no_view) {
    const auto count = [] {
        return Tolvane::EventSystem::EventDispatcher::HandlerCount(
            Tolvane::EventSystem::EventTypeOf<Ornix::GamePlay::NodeMovedEvent>());
    };
    const std::size_t none = count();
    DB::User->MaxLv(3);
    engine.CreateObject("Manager").AddComponent<GameManager>();
    Frame();
    ASSERT_NE(GameManager::I(), nullptr);
    ASSERT_NE(GM().GetLevel(), nullptr);
    EXPECT_EQ(GM().GetLevelView(), nullptr);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_GT(count(), none);
    GM().Clear();
    EXPECT_EQ(GM().GetLevel(), nullptr);
    // The step control of the manager alone listens now.
    EXPECT_EQ(count(), none + 1);
}

} // namespace
