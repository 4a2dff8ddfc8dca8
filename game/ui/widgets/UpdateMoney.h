#pragma once

#include "game/ui/widgets/UpdateProp.h"

#include <functional>
#include <string_view>

namespace MainRoot::Commons::Scripts {

// The gold counter: its add button reports a home-button click of type
// "ShopButton" to the analytics.
class UpdateMoney : public UpdateProp {
public:
    static constexpr std::string_view ClickType = "ShopButton";

    // Where home-button clicks are reported (the analytics hub's
    // HomeButtonClick). Until one is set, the click reports nothing.
    using HomeButtonClick = std::function<void(std::string_view type)>;
    static void SetHomeButtonClick(HomeButtonClick report);

    void ClickAdd(MButton& btn) override;

private:
    static inline HomeButtonClick _homeButtonClick;
};

} // namespace MainRoot::Commons::Scripts
