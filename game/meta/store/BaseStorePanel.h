#pragma once

#include "game/core/config/cfgStores.h"
#include "game/meta/store/StoreScrollView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// A store panel: its list is built from the table when it starts, and anew
// after every successful purchase (remove-ads drops its row at once) and
// when the localised prices arrive.
class BaseStorePanel : public pk::Component {
public:
    // Set by the template.
    pk::Ref<StoreScrollView> scrollView;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void _BuySuccess(const cfgStores* cfg);
    void _IAPInitSuccess();
    void _RefreshScroll();
};
