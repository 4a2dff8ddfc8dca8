#pragma once

#include "game/core/config/cfgGift.h"
#include "game/core/config/cfgStores.h"
#include "game/core/events/EventMgr.h"
#include "game/meta/gifts/GiftPopItem.h"
#include "game/player/GiftData.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// One tier of a multi-tier gift: its rewards, its price and whether it is
// bought, open or locked.
class GiftPropDialogItem : public pk::Component {
public:
    // Set by the template.
    pk::Ref<pk::Image> ImageMore;
    pk::Ref<pk::Image> ImageLock;
    pk::Ref<pk::Image> ImageBuy;
    pk::Ref<MText> priceTxt;
    pk::Ref<GiftPopItem> cellItem;
    pk::Ref<pk::SceneObject> tfItemsRoot;
    pk::Ref<MButton> BtnBuy;

    const cfgGift* giftCfg = nullptr;
    const cfgStores* storeCfg = nullptr;
    std::function<void(bool)> stopCloseCallback;
    bool bIsUnlock = true;

    void Init(const cfgGift& cfg, std::int32_t storeIndex);
    void UpdateItems();
    void ClearItems();
    void UpdateStatus();
    void Buy(MButton& btn);

private:
    bool _open = false;  // neither bought nor locked
};

// The offer of a multi-tier gift, bought tier by tier; it stays open while
// buying and closes once every tier is bought.
class GiftPropDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "Gifts/GiftPropDialog";

    // Set by the template.
    std::vector<pk::Ref<GiftPropDialogItem>> items;
    pk::Ref<MText> textTimer;
    pk::Ref<MText> textTitle;

    const cfgGift* _cfg = nullptr;
    std::optional<UserData::GiftData> data;
    std::function<void(bool)> func_close;

    static inline pk::Ref<GiftPropDialog> ins;

    static GiftPropDialog* pop(const cfgGift& cfg, const std::optional<UserData::GiftData>& data);
    void init(const cfgGift& cfg, const std::optional<UserData::GiftData>& data);
    void UpdateItems();
    void Close(bool isNoBuy);
    void ClickClose(MButton&) { Close(true); }
    void OnBuySuccess(const cfgStores* cfg);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    EventMgr::Token _buyToken{};
    EventMgr::Token _initToken{};
};

// The bubble shown over a locked tier; a tap anywhere closes it.
class GiftTipsDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "Templates/Gift/GiftTipsDialog";
    static constexpr float BelowButton = 60;

    // Set by the template.
    pk::Ref<pk::Image> ImageBg;
    pk::Ref<MText> TextTips;

    void Show(pk::SceneObject& tf);
    void OnClickClose();
};
