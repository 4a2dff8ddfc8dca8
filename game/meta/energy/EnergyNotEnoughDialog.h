#pragma once

#include "game/meta/store/BuyPropDialog.h"

#include <functional>
#include <string_view>

// The dialog that sells energy: for gold, for a rewarded video, or through
// the store's energy products. Opened on the super layer by Create; it opens
// itself when it starts.
class EnergyNotEnoughDialog : public BuyPropDialog {
public:
    static constexpr std::string_view TemplatePath = "EnergyNotEnoughDialog";
    // Shown when a gold purchase would lift energy over its maximum.
    static constexpr std::string_view FullTipKey = "EnergyFullTip";

    // Nullptr when the template cannot be loaded.
    static EnergyNotEnoughDialog* Create();
    // closeCallBack(true) after energy was bought here, (false) on close; not
    // called when a store purchase closes the dialog.
    void AddCloseAction(std::function<void(bool)> closeCallBack) { _closeCallback = std::move(closeCallBack); }
    // Kept for callers; the dialog never reports too little gold.
    void AddGoldNotEnoughAction(std::function<void()> goldNotEnoughCallback) {
        _goldNotEnoughCallback = std::move(goldNotEnoughCallback);
    }

    void ClickClose(MButton& button) override;
    void ClickGold(MButton& button) override;
    void ClickAds(MButton& button) override;

    static void RegisterTemplate(pk::TemplateRegistry& templates);

protected:
    void Start() override;

private:
    void CloseWith(bool bought);

    std::function<void(bool)> _closeCallback;
    std::function<void()> _goldNotEnoughCallback;
};
