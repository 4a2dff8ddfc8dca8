#pragma once

#include "game/meta/rewards/RewardItemBase.h"
#include "game/meta/skins/SkinInfo.h"
#include "game/services/ads/AdPlace.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/ui/CanvasGroup.h"

#include <string_view>

namespace pk {
class TemplateRegistry;
}

// Announces a won skin. A skin owned at once is taken with one button; one
// claimed by video offers the video, or later (it stays unlocked and can be
// claimed on the skin board).
class RewardSkinDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "Templates/RewardSkinDialog";
    static constexpr float CellSeconds = 0.3f;
    static constexpr float ButtonsSeconds = 0.2f;

    // Unlocks the skin, logs "TileSkin_Get" with getType, and shows the
    // dialog on the super layer; callBack runs when it is gone. The skin
    // stays unlocked even when the template is missing (none returned).
    static RewardSkinDialog* Create(const SkinInfo& skinInfo, std::string_view getType, Action callBack);

    void Show(const SkinInfo& skinInfo, Action callBack);
    void PlayItemMoveAnimation(float delay);

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<MButton> btnAds;
    pk::Ref<MButton> btnClose;
    pk::Ref<MButton> btnGet;
    pk::Ref<pk::CanvasGroup> canvasGroupBtn;
    pk::Ref<pk::CanvasGroup> canvasGroupTitle;
    pk::Ref<RewardItem> skinItem;

    const SkinInfo& UnlockSkinInfo() const { return _unlockSkinInfo; }

protected:
    void Awake() override;

private:
    void OnCloseButtons(MButton& button);
    void OnAds(MButton& button);

    AdRewardPlace _place = AdRewardPlace::AdGetSkin;
    SkinInfo _unlockSkinInfo;
};
