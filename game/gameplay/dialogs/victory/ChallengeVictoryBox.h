#pragma once

#include "game/core/util/StringExtend.h"
#include "game/meta/rewards/RewardItemBase.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string_view>
#include <vector>

// The victory block of a challenge level: its stars and its reward list.
class ChallengeVictoryBox : public pk::Component {
public:
    static constexpr std::string_view Place = "ChallengeLevelReward";

    // Set by the template.
    std::vector<pk::Ref<RewardItemBase>> rewardItems;
    pk::Ref<MText> starCount;

    // Shows the stars and the pending challenge's reward list, one cell a
    // row, and grants the rows that have a cell; those beyond are left out.
    void SetInfo(int star);
    // Every row once more, also those beyond the cells.
    void GetDoubleReward();
    const StringExtend::IntTable& Rewards() const { return _rewards; }

private:
    StringExtend::IntTable _rewards;
};
