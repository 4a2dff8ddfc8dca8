/*
 * Shows the stars won in a reward cell, grants them to the player and animates the extra stars a
 * multiplier adds. Initialized sets the amount the other steps work from. StarAdsMultiple grants
 * the extra before any flyer starts, so the flight only brings the displayed number up to date.
 */
#include "game/gameplay/dialogs/victory/VictoryRewardView.h"

#include "game/player/ItemGrant.h"
#include "game/player/PropID.h"
#include "game/ui/effects/TweenMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <memory>

void VictoryRewardView::Awake() {
    if (pk::SceneObject* icon = starIconTemplate.Get()) icon->SetActive(false);
}

void VictoryRewardView::Initialized(int starNum) {
    _starNum = starNum;
    if (RewardItemBase* cell = starItem.Get()) cell->SetInfo(static_cast<std::int32_t>(PropID::Star), starNum);
}

// The cell's value wins over _starNum and grows as flyers land. StarAdsMultiple grants the extra
// itself, so the two amounts stay separate only when this runs before the flight.
void VictoryRewardView::GetReward() {
    const RewardItemBase* cell = starItem.Get();
    const std::int32_t count = cell ? cell->Value() : _starNum;
    UserData::GrantItem(PropID::Star, count, Place);
}

std::vector<int> VictoryRewardView::FlyerShares(int extra) {
    // An extra of 20 gives 10 flyers of 2; 100 is capped at 40 flyers of 2, the last worth 22; 0
    // still gives one flyer, worth 0, whose landing can run the callback.
    const int n = std::clamp(extra / 2, 1, MaxFlyers);
    std::vector<int> shares(static_cast<std::size_t>(n), extra / n);
    // The last flyer carries what the division leaves, so the cell ends on
    // exactly what was granted.
    shares.back() += extra - (extra / n) * n;
    return shares;
}

void VictoryRewardView::StarAdsMultiple(int multiple, std::function<void()> callback) {
    const int extra = std::max(0, multiple - 1) * _starNum;
    UserData::GrantItem(PropID::Star, extra, MultiplePlace);
    const std::vector<int> shares = FlyerShares(extra);
    auto landed = std::make_shared<std::size_t>(0);
    // Landings reach the view through this ref, so once the view is gone they skip the cell but
    // still count towards the callback.
    const pk::Ref<VictoryRewardView> self(this);
    auto land = [self, shares, landed, callback, total = _starNum + extra] {
        if (*landed >= shares.size()) return;
        const int worth = shares[(*landed)++];
        VictoryRewardView* view = self.Get();
        RewardItemBase* cell = view ? view->starItem.Get() : nullptr;
        // The last landing writes the total instead of adding, so a cell value changed during the
        // flight does not carry over.
        if (cell) cell->SetValue(*landed == shares.size() ? total : cell->Value() + worth);
        if (*landed == shares.size() && callback) callback();
    };
    pk::SceneObject* layer = UIMgr::TopRoot.Get();
    pk::SceneObject* icon = starIconTemplate.Get();
    pk::SceneObject* from = startPositionTf.Get();
    pk::SceneObject* to = endPositionTf.Get();
    if (!layer || !icon || !from || !to) {
        // With an end of the path missing, all shares land now and callback runs before this
        // method returns.
        for (std::size_t i = 0; i < shares.size(); ++i) land();
        return;
    }
    const pk::Vector3 start = layer->GetTransform().InverseTransformPoint(from->GetTransform().Position());
    const pk::Vector3 end = layer->GetTransform().InverseTransformPoint(to->GetTransform().Position());
    BezierFlyerInfo info;
    info.p1 = start;
    info.p2 = {start.x + (end.x - start.x) * 0.5f, end.y, 0};
    info.p3 = end;
    info.count = static_cast<int>(shares.size());
    info.offH = {-100, 100};
    info.duration = 1;
    icon->SetActive(true);
    TweenMgr::BezierFlyer(*icon, info, land, std::string(TweenEventStarMult));
    icon->SetActive(false);
}

void VictoryRewardView::OnDestroy() {
    // At shut-down the tweens may be gone before the dialog.
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(TweenEventStarMult);
}
