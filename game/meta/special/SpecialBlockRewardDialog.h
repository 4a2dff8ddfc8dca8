#pragma once

#include "game/core/util/ActionExtend.h"
#include "game/gameplay/dialogs/victory/LeftRightMoveAdsCtl.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string_view>

namespace pk {
class TemplateRegistry;
}

// The gold of a taken special block: paid at once when the dialog opens; a
// rewarded video multiplies it by the bar's multiplier. Either way the coins
// fly to the gold count and the dialog closes.
class SpecialBlockRewardDialog : public DialogBase {
public:
    using Action = Callback<void()>;

    static constexpr std::string_view TemplatePath = "SpecialBlockRewardDialog";
    static constexpr std::string_view TweenEventStarMult = "SpecialReward_GoldMult";
    static constexpr std::string_view Place = "AdRewardItem";
    static constexpr float FlightSeconds = 1;

    // On the top layer, shown with the gold; none for an amount of 0 or less
    // (nothing to pay) or a missing template.
    static SpecialBlockRewardDialog* Create(int rewards, Action callBack);

    void Show(int goldCount, Action callBack);
    void ClickGet(MButton& button);
    void ClickAdMultiple(MButton& button);

    std::int32_t RewardCount() const { return _rewardCount; }
    float AdMultiple() const { return _adMultiple; }
    // The gold the count shows while the coins land.
    std::int32_t ShownGold() const { return _shownGold; }

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<MText> goldNumber;
    pk::Ref<MText> rewardCount2;
    pk::Ref<MText> rewardCount;
    pk::Ref<MText> adMultipleCountTexT;
    pk::Ref<::LeftRightMoveAdsCtl> LeftRightMoveAdsCtl;
    pk::Ref<MButton> getBtn;
    pk::Ref<MButton> adMultipleBtn;
    pk::Ref<pk::SceneObject> startPositionTf;
    pk::Ref<pk::SceneObject> endPositionTf;
    pk::Ref<pk::SceneObject> starIconTemplate;

private:
    void SetButtons(bool interactable);
    void PlayFlight(std::int32_t count);
    void ShowGold(std::int32_t gold);

    Action _callBack;
    std::int32_t _rewardCount = 0;
    float _adMultiple = 1;
    std::int32_t _goldCount = 0;
    std::int32_t _shownGold = 0;
    bool _bound = false;
    bool _flying = false;
};
