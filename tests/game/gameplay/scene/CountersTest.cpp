#include "GameSceneFixture.h"

#include "game/gameplay/hud/GameView.h"
#include "game/gameplay/hud/StarView.h"
#include "game/gameplay/hud/StepView.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/player/PropID.h"
#include "game/ui/controls/MText.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Ornix::GamePlay::NodeBase;

class CountersTest : public GameSceneFixture {
protected:
    // The coefficient is global and outlives the test, so a value such as 0 or -1 from the bonus
    // cases would otherwise reach the tests that follow.
    void TearDown() override { level_const::StepsIntoStarsCoefficient = coefficient; }

    // A piece that leaves the board when tapped.
    NodeBase* FlyingArrow() {
        // An unblocked arrow with no node ahead in its direction can fly out. Returns null when
        // the board has none, so callers assert on the result first.
        for (NodeBase* node : Board().Nodes()) {
            if (node->Type() != Ornix::GamePlay::NodeType::Arrow || node->Blocked()) continue;
            Vector2Int ahead = node->Index();
            if (!Board().GetNextNode(node->Index(), node->GoDirection(), ahead)) return node;
        }
        return nullptr;
    }
    // A dash stands for a missing view or label, so a comparison with a number fails plainly
    // instead of following a null pointer.
    std::string Shown() const {
        auto* view = GM().GetStepControl().View();
        return view && view->CurrentText() ? view->CurrentText()->GetText() : std::string("-");
    }
    GameScene_Star::StarControl& Stars() const { return GM().GetStarControl(); }

    // Initialised when the fixture is constructed, before the test body can change the global.
    int coefficient = level_const::StepsIntoStarsCoefficient;
};

TEST_F(CountersTest, a_move_costs_one_step_and_its_piece_one_star_that_flies_to_the_counter) {
    Enter(3);
    const int budget = Board().Steps();
    NodeBase* arrow = FlyingArrow();
    ASSERT_NE(arrow, nullptr);
    TapCell(arrow->Index());
    EXPECT_EQ(Board().Steps(), budget - 1);
    EXPECT_EQ(GM().GetStepControl().Steps, budget - 1);
    EXPECT_EQ(Shown(), std::to_string(budget - 1));
    // The star is in the air and not yet counted; after 1.1 s it has landed, and the two numbers
    // swap.
    EXPECT_EQ(Stars().AnimNumber, 1);
    EXPECT_EQ(DB::User->SumStarLevel(), 0);
    Run(1.1);
    EXPECT_EQ(Stars().AnimNumber, 0);
    EXPECT_EQ(DB::User->SumStarLevel(), 1);
    EXPECT_EQ(GM().GetGameView()->starView->valueTex->GetText(), "1");
}

TEST_F(CountersTest, a_revive_adds_steps_to_the_board_and_the_control_alike) {
    Enter(3);
    const int budget = Board().Steps();
    // Both counts must rise together, or the label would differ from the steps the board still
    // allows. The label gets 0.3 s to catch up.
    GM().Revive(5);
    EXPECT_EQ(Board().Steps(), budget + 5);
    EXPECT_EQ(GM().GetStepControl().Steps, budget + 5);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    Run(0.3);
    EXPECT_EQ(Shown(), std::to_string(budget + 5));
}

// Combo stars start where the cell shows: its local position goes through
// the board root (moved and scaled here) before the camera.
TEST_F(CountersTest, a_combo_star_starts_at_the_cells_place_on_the_screen) {
    Enter(3);
    pk::Transform& root = GM().Root()->GetTransform();
    root.SetLocalScale({0.5f, 0.5f, 1});
    root.SetLocalPosition({2, -3, 0});
    const Vector2Int cell{0, 0};
    Stars().AddComboStars(1, cell);
    Frame();
    auto* view = GM().GetGameView()->starView.Get();
    ASSERT_EQ(view->Stars().size(), 1u);
    const pk::Vector3 star = view->Stars()[0]->GetTransform().Position();
    const pk::Vector2 expected = ScreenOfCell(cell);
    // One frame into its flight it has begun its dip below the start; a
    // start taken from the local position alone would be hundreds of
    // pixels away.
    EXPECT_NEAR(star.x, expected.x, 12);
    EXPECT_NEAR(star.y, expected.y, 40);
    EXPECT_LE(star.y, expected.y);
}

// What a tap or a hammer costs on a board with saws: a saw kill is paid by
// the move into it, or by the kill itself when the arrow did not move.
struct StepCost {
    const char* name;
    bool hammer;
    int sawDistance;  // the arrow's saw is this many cells ahead; 0: no saw
    bool special;
    int steps;
};

void PrintTo(const StepCost& c, std::ostream* os) { *os << c.name; }

class StepCostTest : public CountersTest, public ::testing::WithParamInterface<StepCost> {
protected:
    // An unlocked arrow whose nearest piece ahead is an unlocked saw exactly
    // distance cells away; with 0, one with no saw ahead.
    NodeBase* ArrowBeforeSaw(int distance) {
        for (NodeBase* node : Board().Nodes()) {
            if (node->Type() != Ornix::GamePlay::NodeType::Arrow || node->Blocked()) continue;
            Vector2Int ahead = node->Index();
            const bool found = Board().GetNextNode(node->Index(), node->GoDirection(), ahead);
            const NodeBase* next = found ? Board().GetNode(ahead) : nullptr;
            const bool saw = next && next->Type() == Ornix::GamePlay::NodeType::Saw && !next->Blocked();
            if (distance == 0 && !saw) return node;
            if (distance > 0 && saw &&
                std::abs(ahead.x - node->Index().x) + std::abs(ahead.y - node->Index().y) == distance)
                return node;
        }
        return nullptr;
    }
};

TEST_P(StepCostTest, each_move_costs_one_step_and_a_hammer_on_a_plain_piece_none) {
    const StepCost& c = GetParam();
    MarkGuidanceSeen();
    const int level = LevelPlaying(12);  // arrows before saws at one, two and three cells
    ASSERT_GT(level, 0);
    Enter(level);
    DB::Bag->SetProp(PropID::Hammer, 3);
    NodeBase* arrow = ArrowBeforeSaw(c.sawDistance);
    ASSERT_NE(arrow, nullptr);
    if (c.special) {
        ASSERT_TRUE(static_cast<Ornix::GamePlay::ArrowNode*>(arrow)->SetSpecialInfo());
    }
    const int budget = Board().Steps();
    ASSERT_GT(budget, 1);
    if (c.hammer) GM().ChangeHammerMode(true);
    TapCell(arrow->Index());
    EXPECT_FALSE(Board().IsInMap(*arrow)) << "the piece is gone";
    EXPECT_EQ(Board().Steps(), budget - c.steps);
    EXPECT_EQ(GM().GetStepControl().Steps, Board().Steps());
    EXPECT_EQ(Shown(), std::to_string(budget - c.steps));
}

INSTANTIATE_TEST_SUITE_P(Cases, StepCostTest,
                         ::testing::Values(StepCost{"arrow_right_in_front_of_a_saw", false, 1, false, 1},
                                           StepCost{"arrow_one_free_cell_before_a_saw", false, 2, false, 1},
                                           StepCost{"arrow_two_free_cells_before_a_saw", false, 3, false, 1},
                                           StepCost{"tap_a_special_piece", false, 0, true, 1},
                                           StepCost{"hammer_a_special_piece", true, 0, true, 1},
                                           StepCost{"hammer_a_plain_piece", true, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number of stars is the steps left times the coefficient, 3 * 2 = 6, and nothing flies when
// that product is zero or below.
struct Bonus {
    const char* name;
    int stepsLeft;
    int coefficient;
    int stars;
};

// GoogleTest finds this function by its parameter type and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const Bonus& b, std::ostream* os) { *os << b.name; }

class BonusStarsTest : public CountersTest, public ::testing::WithParamInterface<Bonus> {};

TEST_P(BonusStarsTest, bonus_stars_for_the_steps_left_complete_once_after_the_last_lands) {
    Enter(3);
    const Bonus& b = GetParam();
    level_const::StepsIntoStarsCoefficient = b.coefficient;
    std::vector<int> shownSteps;
    int completed = 0;
    Stars().AddTimeStars(b.stepsLeft, GM().GetStepControl().GetUIPosition(),
                         [&](int left) { shownSteps.push_back(left); }, [&] { ++completed; });
    if (b.stars == 0) {
        // No flight: the win goes on at once.
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Stars().AnimNumber, 0);
        return;
    }
    EXPECT_EQ(completed, 0);
    Run(0.6 + 0.07 * b.stars + 0.2);  // 0.05 s apart, rounded up to whole frames
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(DB::User->SumStarLevel(), b.stars);
    // The counter drops by 25 with every star, not by one, from the steps
    // left (not from the stars) and never below 0.
    std::vector<int> drops;
    for (int i = 1; i <= b.stars; ++i) drops.push_back(std::max(0, b.stepsLeft - 25 * i));
    EXPECT_EQ(shownSteps, drops);
}

INSTANTIATE_TEST_SUITE_P(Cases, BonusStarsTest,
                         ::testing::Values(Bonus{"three_left_coefficient_two", 3, 2, 6},
                                           Bonus{"thirty_left_coefficient_one", 30, 1, 30},
                                           Bonus{"sixty_left_coefficient_two", 60, 2, 120},
                                           Bonus{"none_left", 0, 2, 0},
                                           Bonus{"coefficient_zero", 3, 0, 0},
                                           Bonus{"coefficient_negative", 3, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountersTest, the_next_level_waits_for_every_star_still_flying) {
    Enter(1);
    for (int x = 2; x >= 0; --x) TapCell({x, 0});
    ASSERT_EQ(GM().Status(), GameStatus::Victory);
    // This star outlasts the dialog's own wait: at 1.5 s it still flies and no level exists, at
    // 2.8 s it has landed and the next level is built.
    Stars().AddByAnim(2.5f, {1}, {360, 640, 0}, nullptr, nullptr);  // lands 2.5 s from now
    Run(1.5);
    EXPECT_EQ(GM().GetLevel(), nullptr);  // the board is gone and the dialog waits
    Run(1.3);
    ASSERT_NE(GM().GetLevel(), nullptr);
    EXPECT_EQ(DB::User->MaxLv(), 2);
}

TEST_F(CountersTest, a_level_without_a_step_limit_hides_its_counter) {
    Enter(1);  // no limit
    auto* view = GM().GetStepControl().View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->rootNodeObj->ActiveSelf());
    TapCell({2, 0});
    // A level without a limit starts at -1 and still counts down, so any negative number, not just
    // -1, has to be read as "no limit".
    EXPECT_EQ(Board().Steps(), -2);
    EXPECT_FALSE(view->rootNodeObj->ActiveSelf());
}

// The label's index is the number of digits minus one, with 0 counted as one digit.
struct Digits {
    int steps;
    std::size_t label;
};

TEST_F(CountersTest, the_label_follows_the_number_of_digits) {
    Enter(3);
    auto* view = GM().GetStepControl().View();
    for (const Digits d : {Digits{9, 0}, Digits{10, 1}, Digits{99, 1}, Digits{100, 2}, Digits{0, 0}}) {
        SCOPED_TRACE(d.steps);
        view->RefreshUI(d.steps);
        EXPECT_EQ(view->CurrentText(), view->timeTexts[d.label].Get());
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(view->timeTexts[i]->Owner().ActiveSelf(), i == d.label);
    }
}

TEST_F(CountersTest, the_step_bubble_shows_once_and_closes_two_seconds_after_the_first_step) {
    Enter(3);
    auto* view = GM().GetStepControl().View();
    EXPECT_TRUE(view->guideRoot->ActiveSelf());
    // The record is set as soon as the bubble appears, which is why the Reset at the end does not
    // bring it back.
    EXPECT_TRUE(DB::User->IsShowStepGuidence());
    NodeBase* arrow = FlyingArrow();
    ASSERT_NE(arrow, nullptr);
    TapCell(arrow->Index());
    // The two checks bracket the closing time: still open 1.9 s after the first step, closed at
    // 2.1 s.
    Run(1.9);
    EXPECT_TRUE(view->guideRoot->ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(view->guideRoot->ActiveSelf());
    GM().Reset();
    EXPECT_FALSE(view->guideRoot->ActiveSelf());
}

} // namespace
