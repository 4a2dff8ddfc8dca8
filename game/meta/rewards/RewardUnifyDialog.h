#pragma once

#include "game/meta/rewards/RewardDialogBase.h"
#include "game/meta/rewards/RewardType.h"
#include "game/services/ads/AdPlace.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/effects/SkeletonUIControl.h"
#include "platform/ui/CanvasGroup.h"

#include <string>
#include <string_view>

namespace pk {
class TemplateRegistry;
}

// The reward screen of purchases, gift packs and the level chest: cells fly
// in (after a chest opens, when one is asked for), then either one receive
// button, or a receive button beside a video button that grants the bag
// items once more. Configured by chained setters, then shown:
//   RewardUnifyDialog::Create("0,100|2,5", false)->SetRewardType(RewardType::Stores, "").Show(true);
class RewardUnifyDialog : public RewardDialogBase {
public:
    static constexpr std::string_view TemplatePath = "Templates/RewardUnifyDialog";
    static constexpr float CellSeconds = 0.3f;
    static constexpr float ButtonsSeconds = 0.2f;

    // On the super layer, listed, with its entries; none when the template is missing.
    static RewardUnifyDialog* Create(StringExtend::IntTable rewards, bool isShowExeAdIcon);
    static RewardUnifyDialog* Create(std::string_view rewards, bool isShowExeAdIcon);

    RewardUnifyDialog& SetRewardType(RewardType type, std::string_view fileChest);
    RewardUnifyDialog& SetChestSkin(std::string_view skinName);
    RewardUnifyDialog& SetPropSign(std::string_view sign);
    RewardUnifyDialog& SetRewardPlace(AdRewardPlace place);
    RewardUnifyDialog& OnComplete(CloseCallback callback);
    // isModify grants every entry at once; otherwise the receive does.
    void Show(bool isModify);
    // Shows items that were granted before the dialog (a purchase): the
    // receive only announces the counts.
    void ShowGranted();
    void PlayItemMoveAnimation(float delay);

    static void RegisterTemplates(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<pk::SceneObject> tfChestParent;
    pk::Ref<MButton> btnAds;
    pk::Ref<MButton> btnSmallReceive;
    pk::Ref<MButton> btnReceive;
    pk::Ref<pk::CanvasGroup> canvasGroupBtn;
    pk::Ref<pk::CanvasGroup> canvasGroupTitle;
    bool bForcedCloseAdsBtn = false;

    RewardType Type() const { return _type; }
    AdRewardPlace Place() const { return _place; }
    SkeletonUIControl* Chest() const { return _skeletonChest.Get(); }

protected:
    void Awake() override;

private:
    void OnReceive(MButton& button);
    void OnAds(MButton& button);
    void OnChestEnd(const std::string& name);

    RewardType _type = RewardType::None;
    AdRewardPlace _place = AdRewardPlace::None;
    pk::Ref<SkeletonUIControl> _skeletonChest;
};
