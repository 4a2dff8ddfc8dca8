/*
 * Shows a won challenge's rewards and pays them. SetInfo keeps the list it fetched, and
 * GetDoubleReward pays from that kept copy, so it grants nothing unless SetInfo has run.
 */
#include "game/gameplay/dialogs/victory/ChallengeVictoryBox.h"

#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/player/ItemGrant.h"
#include "platform/engine/SceneObject.h"

#include <string>

void ChallengeVictoryBox::SetInfo(int star) {
    if (MText* label = starCount.Get()) label->SetText(std::to_string(star));
    _rewards = ChallengeLevelManager::I().GetRewards();
    for (std::size_t i = 0; i < rewardItems.size(); ++i)
        if (RewardItemBase* cell = rewardItems[i].Get()) cell->Owner().SetActive(i < _rewards.size());
    // What the box has no cell for is not paid here: the player would never see it.
    for (std::size_t i = 0; i < _rewards.size() && i < rewardItems.size(); ++i) {
        const auto& row = _rewards[i];
        // A row is prop id, then amount; a shorter one would be read past its end, so it is
        // neither shown nor paid.
        if (row.size() < 2) continue;
        if (RewardItemBase* cell = rewardItems[i].Get()) cell->SetInfo(row[0], row[1]);
        UserData::GrantItem(static_cast<PropID>(row[0]), row[1], Place);
    }
}

void ChallengeVictoryBox::GetDoubleReward() {
    for (const auto& row : _rewards)
        if (row.size() >= 2) UserData::GrantItem(static_cast<PropID>(row[0]), row[1], Place);
}
