#include "GameSceneFixture.h"

namespace {

using namespace guidancetest;
using GameScene_Main::GameStatus;
using Lines = std::vector<std::string>;

class TutorialsTest : public GameSceneFixture {};

// A new player's first board: the hand points at the first arrow, follows the
// board as arrows leave, and no hint stage ever starts there.
TEST_F(TutorialsTest, first_level_hand_points_at_the_first_arrow_and_follows_the_board) {
    Enter(1);
    ASSERT_TRUE(tutorials->IsHandShown());
    NodeBase* first = Level()->Nodes().front();
    EXPECT_EQ(tutorials->HandTarget(), first);
    pk::SceneObject* hand = SceneMgr::GetCurScene3D()->Find("Hand");
    ASSERT_NE(hand, nullptr);
    const pk::Vector3 at = hand->GetTransform().Position(), piece = ViewObject(first)->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, piece.x);
    EXPECT_FLOAT_EQ(at.y, piece.y);

    const std::size_t pieces = Level()->Nodes().size();
    for (std::size_t left = pieces; left > 1; --left) {
        NodeBase* movable = FirstArrow(true);
        ASSERT_NE(movable, nullptr);
        Tap(*movable);
        Run(1);
        ASSERT_TRUE(tutorials->IsHandShown()) << left - 1 << " left";
        EXPECT_EQ(tutorials->HandTarget(), Level()->Nodes().front());
    }
    Run(10);
    for (const auto& line : trail.Take()) EXPECT_NE(line, "hint on");
}

TEST_F(TutorialsTest, no_hand_past_the_first_level) {
    Enter(3);
    EXPECT_FALSE(tutorials->IsHandShown());
}

// Past the tutorials the idle wait starts the stage, and the first movable
// arrow pulses until a move ends it.
TEST_F(TutorialsTest, idle_hint_pulses_the_first_movable_arrow_until_a_move) {
    Enter(3);
    NodeBase* movable = FirstArrow(true);
    ASSERT_NE(movable, nullptr);
    pk::SceneObject* piece = ViewObject(movable);
    Run(7.2);  // the board was built 0.5 s ago
    EXPECT_TRUE(trail.Take().empty());
    Run(0.6);
    EXPECT_EQ(trail.Take(), Lines{"hint on"});
    Run(0.2);
    EXPECT_GT(piece->GetTransform().LocalScale().x, 1.01f) << "the tip animation plays";

    NodeBase* other = nullptr;
    for (NodeBase* node : Level()->Nodes())
        if (node != movable && node->Type() == NodeType::Arrow && Level()->IsNodeMovable(*node)) other = node;
    ASSERT_NE(other, nullptr);
    Tap(*other);
    EXPECT_EQ(trail.Take(), Lines{"hint off"});
    EXPECT_FLOAT_EQ(piece->GetTransform().LocalScale().x, 1.0f) << "stopped with the stage";
}

TEST_F(TutorialsTest, wrong_taps_start_the_hint_and_pausing_ends_it) {
    Enter(3);
    NodeBase* blocked = FirstArrow(false);
    ASSERT_NE(blocked, nullptr) << "level 3 has a blocked arrow";
    for (int tap = 0; tap < 4; ++tap) {
        Tap(*blocked);
        Run(0.3);
    }
    EXPECT_EQ(trail.Take(), Lines{"hint on"});
    EventMgr::Emit(GameManager::PauseKey, true, std::string("pause"));
    EXPECT_EQ(Manager()->Status(), GameStatus::Waiting);
    EXPECT_EQ(trail.Take(), Lines{"hint off"});
}

} // namespace

namespace {

TEST_F(TutorialsTest, hammer_mode_ends_the_hint_stage) {
    Enter(3);
    Run(8.2);
    ASSERT_EQ(trail.Take(), Lines{"hint on"});
    Manager()->ChangeHammerMode(true);
    EXPECT_EQ(trail.Take(), Lines{"hint off"});
    Manager()->ChangeHammerMode(false);
    EXPECT_TRUE(trail.Take().empty());
}

} // namespace

namespace {

// The level build opens the saw box on the first board with a saw, and a
// restart of the same board does not open it again.
TEST_F(TutorialsTest, level_build_opens_the_saw_box_once) {
    Enter(5);
    auto openBoxes = [] {
        int open = 0;
        pk::SceneObject* top = UIMgr::TopRoot.Get();
        for (std::size_t i = 0; i < top->ChildCount(); ++i)
            open += !top->Child(i).IsPendingDestroy() && top->Child(i).Name() == "SawBox" ? 1 : 0;
        return open;
    };
    EXPECT_EQ(openBoxes(), 1);
    EXPECT_TRUE(DB::User->IsShowSawGuidence());
    engine.Destroy(*UIMgr::TopRoot->Find("SawBox"));
    Frame();
    Manager()->Reset();
    Run(1);
    EXPECT_EQ(openBoxes(), 0);
}

} // namespace

namespace {

struct Sender : Tolvane::EventSystem::IEventSender {
    template <class E, class... V>
    void Raise(V&&... values) {
        Tolvane::EventSystem::EventDispatcher::DispatchEvent(*this, Tolvane::EventSystem::Witness<E>::_,
                                                             std::forward<V>(values)...);
    }
};

// The first special piece: the removal that made it keeps the hand, the next
// removal ends the guide and the hand goes 2 s later.
TEST_F(TutorialsTest, special_piece_guide_ends_one_removal_after_the_spawn) {
    Enter(3);
    auto* special = static_cast<ArrowNode*>(FirstArrow(true));
    ASSERT_NE(special, nullptr);
    Sender().Raise<SpecialNodeSpawnEvent>(special);
    ASSERT_TRUE(tutorials->IsHandShown());
    EXPECT_EQ(tutorials->HandTarget(), special);

    auto removeAnother = [&] {
        for (NodeBase* node : Level()->Nodes())
            if (node != special && node->Type() == NodeType::Arrow && Level()->IsNodeMovable(*node)) return Tap(*node);
        FAIL() << "no other movable arrow";
    };
    removeAnother();
    Run(3);
    EXPECT_TRUE(tutorials->IsHandShown()) << "the spawn's own removal";
    removeAnother();
    EXPECT_FALSE(tutorials->IsInSpecialGuide());
    Run(1.9);
    EXPECT_TRUE(tutorials->IsHandShown());
    Run(0.2);
    EXPECT_FALSE(tutorials->IsHandShown());
}

TEST_F(TutorialsTest, taking_the_special_piece_hides_the_hand_at_once) {
    Enter(3);
    auto* special = static_cast<ArrowNode*>(FirstArrow(true));
    Sender().Raise<SpecialNodeSpawnEvent>(special);
    ASSERT_TRUE(tutorials->IsHandShown());
    Sender().Raise<SpecialNodeClickedEvent>(special, true);
    EXPECT_FALSE(tutorials->IsHandShown());
    EXPECT_FALSE(tutorials->IsInSpecialGuide());
}

} // namespace
