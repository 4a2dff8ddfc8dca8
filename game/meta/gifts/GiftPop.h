#pragma once

#include "game/core/config/cfgGift.h"
#include "game/core/config/cfgStores.h"
#include "game/core/events/EventMgr.h"
#include "game/meta/gifts/GiftPopItem.h"
#include "game/player/GiftData.h"
#include "game/ui/controls/GridLayoutCenter.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The offer of a single-product gift; one template per gift ("Gifts/" and
// the gift's popTemplate). It closes when buying starts.
class GiftPop : public DialogBase {
public:
    static constexpr std::string_view Folder = "Gifts/";
    static constexpr std::string_view IconFolder = "Sprites/Festival/Gift/";

    // Set by the template.
    pk::Ref<GiftPopItem> cellItem;
    pk::Ref<MText> textTitle;
    pk::Ref<GridLayoutCenter> pGridLayout;
    pk::Ref<MButton> btnClose;
    pk::Ref<MButton> btnBuy;
    pk::Ref<MText> textTimer;
    pk::Ref<MText> textPrice;
    pk::Ref<MText> textOldPrice;
    pk::Ref<pk::SceneObject> tfBg;
    pk::Ref<pk::Image> imageIcon;

    std::function<void(bool)> func_close;
    const cfgGift* cfg = nullptr;
    std::optional<UserData::GiftData> data;
    const cfgStores* storeCfg = nullptr;

    static inline pk::Ref<GiftPop> ins;

    // None without a record or a template.
    static GiftPop* pop(const cfgGift& cfg, const std::optional<UserData::GiftData>& data, const cfgStores* storeCfg);
    void init(const cfgGift& cfg, const std::optional<UserData::GiftData>& data, const cfgStores* storeCfg);
    void Close(bool isNoBuy);
    // "Sprites/Festival/Gift/<iconPath>"; empty when there is no such sprite.
    static std::string GetGiftIcon(std::string_view iconPath);

    void OnClickBuy();
    void OnClickClose() { Close(true); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void _RefreshPrice();

    EventMgr::Token _initToken{};
};
