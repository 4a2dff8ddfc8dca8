#pragma once

#include "game/core/config/cfgStores.h"
#include "game/ui/controls/MButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

// A remove-ads button: shown once the player has reached the configured
// level and has seen an interstitial; gone for good once remove-ads is owned.
// Keep it on an object that stays active: _nodeRoot is what it shows.
class RemoveAdEntrance : public pk::Component {
public:
    // Set by the template.
    pk::Ref<pk::SceneObject> _nodeRoot;
    pk::Ref<MButton> noAdsButton;
    std::string _logTrackType = "Home";

    void RefreshUI();
    void ClickNoAds(MButton& button);
    void IAPBuySuccess(const cfgStores* cfg);
    void RemoveAdEntranceCheck();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
