#include "GameSceneFixture.h"

#include "game/gameplay/dialogs/failure/FailureDialog.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/progress/UserLevelUpDialog.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace {

using Ornix::GamePlay::NodeBase;
using Ornix::GamePlay::NodeType;

// A player restarts and moves on many times in one sitting: every rebuilt
// board must still take taps through the pointer path. Every tenth piece
// cleared raises the player's level, whose dialog covers the board until
// the player answers it.
enum class Rebuild { Reset, Next, Failure };

std::string Name(Rebuild r) {
    switch (r) {
    case Rebuild::Reset: return "Reset";
    case Rebuild::Next: return "Next";
    case Rebuild::Failure: return "Failure";
    }
    return "Unknown";
}
void PrintTo(Rebuild r, std::ostream* os) { *os << Name(r); }

class RebuildTapsTest : public GameSceneFixture, public ::testing::WithParamInterface<Rebuild> {
protected:
    // An arrow with nothing ahead, so a tap that lands sends it off the board.
    NodeBase* FreeArrow() {
        for (NodeBase* node : Board().Nodes()) {
            if (node->Type() != NodeType::Arrow || node->Blocked()) continue;
            Vector2Int ahead;
            if (!Board().GetNextNode(node->Index(), node->GoDirection(), ahead)) return node;
        }
        return nullptr;
    }

    static UserLevelUpDialog* OpenLevelUp() {
        UIMgr::Entry entry;
        return UIMgr::TryGet<UserLevelUpDialog>(entry) ? dynamic_cast<UserLevelUpDialog*>(entry->UIBase.Get()) : nullptr;
    }
    void TapUi(pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        Tap(pk::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    // Answered as a player does, with a tap on its button once it has opened.
    void AnswerLevelUp() {
        UserLevelUpDialog* dialog = OpenLevelUp();
        if (!dialog) return;
        ++levelUps;
        const pk::Ref<UserLevelUpDialog> open(dialog);
        Run(0.5);
        TapUi(*dialog->Owner().Find("Panel/NormalBtn"));
        Run(0.5);
        ASSERT_FALSE(open) << "the level-up dialog closed";
    }

    void RebuildBoard() {
        switch (GetParam()) {
        case Rebuild::Reset: GM().Reset(); break;
        case Rebuild::Next: GM().Next(); break;
        case Rebuild::Failure: {
            // The last step spent: the player restarts from the failure dialog.
            Board().AddStep(1 - Board().Steps());
            NodeBase* arrow = FreeArrow();
            ASSERT_NE(arrow, nullptr);
            GM().OnNodeClick(arrow->Index());
            AnswerLevelUp();  // a level-up holds the failure until answered
            ASSERT_EQ(GM().Status(), GameStatus::Failure);
            Run(0.5);
            UIMgr::Entry entry;
            ASSERT_TRUE(UIMgr::TryGet<FailureDialog>(entry)) << "the failure dialog opened";
            TapUi(*entry->UIBase->Owner().Find("Panel/RestartBtn"));
            Run(0.5);
            break;
        }
        }
    }

    int levelUps = 0;
};

TEST_P(RebuildTapsTest, every_rebuilt_board_takes_a_tap) {
    MarkGuidanceSeen();
    Enter(3);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RebuildBoard();
        ASSERT_FALSE(HasFatalFailure());
        Frame();
        ASSERT_EQ(GM().Status(), GameStatus::Playing);
        NodeBase* arrow = FreeArrow();
        ASSERT_NE(arrow, nullptr);
        const Vector2Int cell = arrow->Index();
        const std::size_t pieces = Board().Nodes().size();
        TapCell(cell);
        ASSERT_EQ(Board().GetNode(cell), nullptr);
        ASSERT_EQ(Board().Nodes().size(), pieces - 1);
        Run(0.5);
        AnswerLevelUp();
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_GE(levelUps, 1) << "the rounds crossed a player level";
}

INSTANTIATE_TEST_SUITE_P(Rebuilds, RebuildTapsTest, ::testing::Values(Rebuild::Reset, Rebuild::Next, Rebuild::Failure),
                         [](const ::testing::TestParamInfo<Rebuild>& info) { return Name(info.param); });

} // namespace
