#pragma once

#include "game/gameplay/control/ChallengeLevelMakeSureBoxLogic.h"
#include "game/meta/store/PropItem.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string_view>
#include <vector>

namespace pk {
class TemplateRegistry;
}

// Asks before a lost challenge is left: it shows what the challenge would
// have paid. Continue gives the challenge up, runs the caller's action (home,
// or the next level) and closes; the close button only closes.
class ChallengeLevelMakeSureBox : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "ChallengeLevelMakeSureBox";

    // On the top layer, listed, filled by SetInfo(action) and opening; none
    // when the template is missing.
    static ChallengeLevelMakeSureBox* Open(std::function<void()> action);

    // Shows the pending challenge's rewards, one per cell (rows beyond the
    // cells are not shown, cells beyond the rows are hidden), and keeps
    // action for Continue.
    void SetInfo(std::function<void()> action);

    static void RegisterTemplate(pk::TemplateRegistry& templates);

    // Set by the template.
    std::vector<pk::Ref<PropItem>> propItems;
    pk::Ref<MButton> continueBtn;

protected:
    void Awake() override;

private:
    void OnContinue(MButton& button);

    // Keeps _continueAction.
    ChallengeLevelMakeSureBoxLogic _logic;
};
