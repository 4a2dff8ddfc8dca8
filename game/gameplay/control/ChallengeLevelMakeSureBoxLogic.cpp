/*
 * Carries the give-up dialog's choice to ChallengeLevelManager. SetInfo comes before Continue, as
 * it stores the action Continue runs.
 */
#include "game/gameplay/control/ChallengeLevelMakeSureBoxLogic.h"

#include "game/core/util/ActionExtend.h"
#include "game/gameplay/control/ChallengeLevelManager.h"

#include <utility>

StringExtend::IntTable ChallengeLevelMakeSureBoxLogic::SetInfo(std::function<void()> action, std::size_t cellCount) {
    _continueAction = std::move(action);
    auto rewards = ChallengeLevelManager::I().GetRewards();
    if (rewards.size() > cellCount) rewards.resize(cellCount);
    return rewards;
}

void ChallengeLevelMakeSureBoxLogic::Continue() {
    // Moves the record on first, so the action already meets the next challenge.
    ChallengeLevelManager::I().UpdateChallengeLevelInfo(false, true);
    ActionExtend::InvokeSafe(_continueAction);
}
