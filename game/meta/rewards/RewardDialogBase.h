#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/core/util/StringExtend.h"
#include "game/meta/rewards/RewardItemBase.h"
#include "game/ui/frame/DialogBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A reward screen: a reward list ("0,100|2,-5") becomes entries, one cell
// each, laid out at the positions of "Json/Other/RewardPropPoint", and its
// receive grants them by kind through the one grant path.
//
// The dialog keeps a copy of the list it is given. Whatever way it is shown,
// the entries are granted once before it closes (no reward shown is lost);
// a rewarded video grants the bag items once more.
class RewardDialogBase : public DialogBase {
public:
    using Positions = std::vector<std::vector<float>>;
    using Layout = std::map<std::int32_t, Positions>;
    using CloseCallback = Callback<void(bool)>;

    static constexpr std::string_view LayoutFile = "Json/Other/RewardPropPoint";
    static constexpr std::string_view ItemTemplatePath = "Templates/RewardItem";

    struct RewInfo {
        std::int32_t originalReward = 0;
        bool bVipReward = false;
        std::int32_t propId = 0;
        std::int32_t value = 0;
        pk::Ref<RewardItem> item;
        bool isReceived = false;
    };

    // Set by the template.
    pk::Ref<RewardItem> templateRewardItem;
    pk::Ref<pk::SceneObject> tfPropContent;

    void SetInfo(std::string_view rewards, bool bShowAdFreeIcon);
    void SetInfo(StringExtend::IntTable rewards, bool bShowAdFreeIcon);
    void InitItems();
    // Entry by entry: isModify grants, isShow announces the counts from
    // before the dialog to now.
    void _receive(bool isModify, bool isShow);
    // The receive of a button (isAds: after a rewarded video): grants what
    // was not granted yet (and with isAds the bag items once more),
    // announces, closes. Once per dialog.
    void Receive(bool isAds);
    void _close(bool isAds);

    const std::vector<RewInfo>& Entries() const { return _ayRewInfos; }
    const std::string& RewardText() const { return _sReward; }
    const std::string& Sign() const { return _sSign; }
    bool Granted() const { return _granted; }

    // The cell layout, read once per run; tests may replace it.
    static Layout& cfgRewardPropPoint();
    static void ReloadLayout();
    // Positions for n cells: the layout's row for n, or rows of up to four
    // cells when it has none or too few.
    static Positions PositionsFor(std::size_t n);

protected:
    void Awake() override;

    std::vector<RewInfo> _ayRewInfos;
    std::string _sSign;
    std::string _sReward;
    CloseCallback _closeCallback;
    Tolvane::DataCenter::OrderedMap<std::int32_t, std::int32_t> _rewardCache;
    bool _granted = false;
    bool _received = false;
};
