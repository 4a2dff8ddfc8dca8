#pragma once

#include "game/core/util/ActionExtend.h"
#include "game/meta/rewards/RewardItemBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace pk {
class SceneObject;
}

// The victory screen's star cell, and the flight of the extra stars a video
// multiplies in.
class VictoryRewardView : public pk::Component {
public:
    static constexpr std::string_view TweenEventStarMult = "VictoryReward_StarMult";
    static constexpr std::string_view Place = "PassLevel";
    static constexpr std::string_view MultiplePlace = "StarAdsMultiple";
    static constexpr int MaxFlyers = 40;

    // Set by the template.
    pk::Ref<RewardItemBase> starItem;
    pk::Ref<pk::SceneObject> startPositionTf;
    pk::Ref<pk::SceneObject> endPositionTf;
    pk::Ref<pk::SceneObject> starIconTemplate;

    void Initialized(int starNum);
    // Banks the cell's stars.
    void GetReward();
    // Grants (multiple - 1) x stars at once, then flies them into the cell;
    // callback when the last has landed.
    void StarAdsMultiple(int multiple, std::function<void()> callback);

    // The worth of each flyer for an amount: their sum is the amount.
    static std::vector<int> FlyerShares(int extra);
    int StarNum() const { return _starNum; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _starNum = 0;
};
