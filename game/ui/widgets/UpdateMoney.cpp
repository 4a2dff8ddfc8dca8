/*
 * Reports presses of the gold counter's add button through one static callback, shared by all
 * instances of the widget.
 */
#include "game/ui/widgets/UpdateMoney.h"

#include <utility>

namespace MainRoot::Commons::Scripts {

void UpdateMoney::SetHomeButtonClick(HomeButtonClick report) { _homeButtonClick = std::move(report); }

void UpdateMoney::ClickAdd(MButton&) {
    if (_homeButtonClick) _homeButtonClick(ClickType);
}

} // namespace MainRoot::Commons::Scripts
