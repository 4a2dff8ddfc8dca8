#pragma once

#include "game/ui/frame/DialogBase.h"

#include <string_view>

namespace pk {
class TemplateRegistry;
}

// The one-time explanation of challenge levels, opened by the top bar when a
// challenge level starts and the player has not seen it. Waking marks it as
// seen, so it counts as shown even if the player never reads it to the end.
class ChallengeLevelDescription : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "ChallengeLevelDescription";

    // On the top layer, listed and opening; none when the template is missing.
    static ChallengeLevelDescription* Open();

    // Its close button is wired to OnTouchCloseBtn by the template.
    static void RegisterTemplate(pk::TemplateRegistry& templates);

protected:
    void Awake() override;
};
