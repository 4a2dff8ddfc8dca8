#pragma once

#include "game/core/config/cfgGift.h"
#include "game/core/config/cfgStores.h"
#include "game/core/events/EventMgr.h"
#include "game/player/GiftData.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class GiftButton;

// The home screen's gift buttons, one per occupied gift slot. When it wakes
// it asks the gift rules for the slots and uses the run's automatic pop.
class GiftButtonsBox : public pk::Component {
public:
    static constexpr std::string_view TemplatePath = "Gifts/ButtonsBox";
    static constexpr std::string_view UpdateAccountKey = "Update_Account";
    static constexpr float ButtonSpacing = 150;

    // Set by the template.
    pk::Ref<pk::SceneObject> tfContent;
    pk::Ref<GiftButton> cellGift;

    // The box that is awake.
    static inline pk::Ref<GiftButtonsBox> ins;

    void RefreshButton();
    // Counts timerTxt down to time as HH:MM:SS and runs action at its end;
    // an offer already over hides the text and runs action at once. One that
    // ends within half a second runs action on the next frame, so a refresh
    // that rebuilds the same countdown cannot re-enter itself.
    static std::optional<pk::Tween> CDTimer(MText& timerTxt, const pk::DateTime& time, std::function<void()> action);
    void OnIAPInItSuccEnd();

    static GiftButtonsBox* Create(pk::SceneObject& tfRoot);
    // Takes away the button of the gift storeCfg completed.
    void refreshButton(const cfgStores& storeCfg);
    void BuyCallBack(const cfgStores&) {}
    // The given buttons; every button when none are given.
    void _DestroyGiftsBtn(const std::vector<GiftButton*>& buttons = {});

    std::vector<GiftButton*> Buttons() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint64_t _initToken = 0;
    EventMgr::Token _accountToken{};
};

// One gift slot's button: its icon, the countdown of its offer, and the
// offer it opens.
class GiftButton : public pk::Component {
public:
    static constexpr std::string_view TemplatePath = "Gifts/GiftButton";

    // Set by the template.
    pk::Ref<MText> timerTxt;
    pk::Ref<MButton> openBtn;
    pk::Ref<pk::Image> icon;

    const cfgGift* giftCfg = nullptr;
    std::optional<UserData::GiftData> data;
    const cfgStores* storeCfg = nullptr;

    void init(const cfgGift& cfg, int index);
    void openClick();
    void CDTimer();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopTimer();
};
