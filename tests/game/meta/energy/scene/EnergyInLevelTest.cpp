/*
 * Loses a level on purpose and restarts it from the failure dialog, to check how the game scene
 * and the energy rules meet. Without energy the restart button opens the energy dialog; after a
 * purchase there, a second tap restarts the level and costs one point. The seams installed by the
 * constructor link the two sides, and a manual clock supplies the time.
 */
#include "tests/game/gameplay/scene/GameSceneFixture.h"

#include "game/core/config/ads_const.h"
#include "game/core/config/base_const.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/gameplay/dialogs/failure/FailureDialog.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/meta/energy/EnergyMgr.h"
#include "game/meta/energy/EnergyNotEnoughDialog.h"
#include "game/meta/energy/EnergyTemplates.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Ornix::GamePlay::NodeBase;
using Ornix::GamePlay::NodeType;

// A level lost on the shipped tables with the energy rules installed, past
// the level below which energy is unlimited.
class EnergyInLevelTest : public GameSceneFixture {
protected:
    EnergyInLevelTest() {
        pk::Clock::SetCurrent(&clock);
        // A fixed wall time keeps the recovery clock independent of the day the test runs.
        clock.SetWall(std::chrono::system_clock::from_time_t(1'800'000'000));
        EnergyTemplates::Register(engine.Templates());
        EnergyMgr::InstallSeams();
        MarkGuidanceSeen();
    }
    ~EnergyInLevelTest() override {
        EnergyMgr::UninstallSeams();
        EnergyMgr::Dispose();
        // The clock belongs to the fixture and dies with it, so the global pointer must not
        // outlive it.
        pk::Clock::SetCurrent(nullptr);
    }

    // Enters the level and spends its last step on a piece that can leave.
    FailureDialog* Lose(int level) {
        Enter(level);
        // Leaves exactly one step whatever the level grants: with 12 steps this adds -11.
        Board().AddStep(1 - Board().Steps());
        for (NodeBase* node : Board().Nodes()) {
            if (node->Type() == NodeType::Arrow && !node->Blocked() && Board().IsNodeMovable(*node)) {
                TapCell(node->Index());
                // One move spends the last step, and stopping here avoids walking the node list
                // after the tap may have changed it.
                break;
            }
        }
        Run(0.5);
        UIMgr::Entry entry;
        return UIMgr::TryGet<FailureDialog>(entry) ? dynamic_cast<FailureDialog*>(entry->UIBase.Get()) : nullptr;
    }
    static EnergyNotEnoughDialog* EnergyDialog() {
        UIMgr::Entry entry;
        return UIMgr::TryGet<EnergyNotEnoughDialog>(entry) ? dynamic_cast<EnergyNotEnoughDialog*>(entry->UIBase.Get())
                                                           : nullptr;
    }
};

TEST_F(EnergyInLevelTest, a_restart_without_energy_sells_it_first_and_a_restart_costs_one_point) {
    ASSERT_GE(10, base_const::UnlimitedEnergyLv) << "energy counts at level 10";
    DB::Bag->Energy(0);
    DB::Bag->Money(1000);
    FailureDialog* failure = Lose(10);
    ASSERT_NE(failure, nullptr);
    ASSERT_EQ(GM().Status(), GameStatus::Failure);

    TapObject(*failure->Owner().Find("Panel/RestartBtn"));
    Run(0.5);
    EnergyNotEnoughDialog* dialog = EnergyDialog();
    ASSERT_NE(dialog, nullptr) << "no restart without energy";
    EXPECT_EQ(GM().Status(), GameStatus::Failure);
    TapObject(dialog->goldButton->Owner());
    Run(1);
    EXPECT_EQ(EnergyDialog(), nullptr);
    const int bought = base_const::EnergyGoldBuyData[1];
    // The full amount is still there, so buying has not restarted the level or charged for it.
    EXPECT_EQ(DB::Bag->Energy(), bought);
    EXPECT_EQ(DB::Bag->Money(), 1000 - base_const::EnergyGoldBuyData[0]);

    TapObject(*failure->Owner().Find("Panel/RestartBtn"));
    Run(1);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_EQ(DB::Bag->Energy(), bought - 1);
    // A large enough purchase could leave energy at the cap even after the restart, and then no
    // recovery clock is expected.
    if (bought - 1 < base_const::EnergyAutoRecoveryUpLimit) {
        EXPECT_FALSE(DB::Bag->EnergyAutoRecoveryTime().empty()) << "the clock runs from the restart in the scene";
    }
}

} // namespace
