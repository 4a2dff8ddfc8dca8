#pragma once

#include "game/core/config/cfgLevelChest.h"
#include "game/ui/controls/MText.h"
#include "game/ui/effects/SkeletonUIControl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <string>
#include <string_view>

// The level-progress chest of the victory screen: each won level fills its
// bar by one; a full bar pays the chest through the reward dialog (or the
// skin-won dialog) and the next chest starts. Progress is not stored: it
// follows from the highest level reached and the milestone index.
class LevelChestView : public pk::Component {
public:
    static constexpr std::string_view DoubleRewardKey = "GetDoubleRewardByAd";
    static constexpr std::string_view Place = "LevelChest";
    static constexpr float CountSeconds = 0.3f;

    void Initialized(bool closeDouble);
    void ShowChestAnimation();
    void SetChestData();
    void UpdateProgress(float value);

    std::int32_t Max() const { return _nMax; }
    std::int32_t Cur() const { return _nCur; }
    const std::string& Rewards() const { return _sRewards; }
    bool ForcedCloseDouble() const { return _bForcedCloseDouble; }

    // Set by the template.
    pk::Ref<MText> _ttNum;
    pk::Ref<pk::Image> _imgProgress;
    pk::Ref<SkeletonUIControl> _animChest;

protected:
    void OnDestroy() override;

private:
    void GetReward();
    void CloseStep(bool isAds, const std::string& paid, std::int32_t max);

    std::int32_t _nMax = 1;
    std::int32_t _nCur = 0;
    std::string _sRewards;
    cfgLevelChest _cfg;
    bool _bForcedCloseDouble = false;
    pk::Tween _count;
};
