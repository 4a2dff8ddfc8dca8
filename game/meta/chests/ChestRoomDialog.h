#pragma once

#include "game/core/config/cfgResultKeyReward.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class ChestRoomItem;

// The chest room: nine chests, the held keys open as many, videos three more
// each. Every chest draws one row of the room's reward group by weight,
// never the same row twice, and pays it at once. The close action (the rest
// of the victory road) runs when the dialog is gone.
class ChestRoomDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "ChestRoomDialog";
    static constexpr std::string_view Place = "ResultKeyReward";

    // On the top layer with its close action; none when the template is
    // missing (the action then runs at once, so the road goes on).
    static ChestRoomDialog* Create(Action closeAction);

    void AddCloseAction(Action action) { _closeAction = std::move(action); }
    // Runs the close action once the room is gone.
    void Dispose() override;
    // A chest asks for its reward: none when no opening or no row is left.
    std::optional<cfgResultKeyReward> GetRewardInfo();
    void UpdateView();
    void UpdateKeys();
    void ClickAd(MButton& button);
    void ClickClose(MButton& button);

    std::int32_t WatchAdCount() const { return _watchAdCount; }
    std::int32_t RewardCount() const { return _rewardCount; }
    std::int32_t SpecialRewardID() const { return _specialRewardID; }
    const std::vector<cfgResultKeyReward>& RewardCache() const { return _rewardCache; }
    std::vector<ChestRoomItem*> Chests() const;

    // Set by the template.
    pk::Ref<MButton> _adButtom;
    pk::Ref<MButton> _closeButton;
    pk::Ref<MButton> _nextButton;
    pk::Ref<pk::SceneObject> _chooseAChest;
    pk::Ref<pk::Image> _specialReward;
    pk::Ref<MText> _rewardText;
    std::vector<pk::Ref<pk::SceneObject>> _keyObjects;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetSpecialInfo();

    Action _closeAction;
    std::vector<cfgResultKeyReward> _rewardCache;
    std::int32_t _watchAdCount = 0;
    std::int32_t _rewardCount = 0;
    std::int32_t _rewardMaxCount = 0;
    std::int32_t _specialRewardID = 0;
    bool _waitingVideo = false;
};
