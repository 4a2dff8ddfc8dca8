#pragma once

#include "game/meta/store/BuyPropDialog.h"
#include "game/player/PropID.h"

#include <string_view>

namespace pk {
class TemplateRegistry;
}

namespace GameScene_Prop {

// Sells more of a prop the player ran out of during a level.
class GamePropNotEnoughDialog : public BuyPropDialog {
public:
    static constexpr std::string_view TemplatePath = "BuyProp/GamePropNotEnoughDialog";

    // On the super layer, listed and initialised with the prop's gold price;
    // none when the prop has no price row (or the template is missing).
    static GamePropNotEnoughDialog* Create(PropID type);

    static void RegisterTemplate(pk::TemplateRegistry& templates);

protected:
    void Start() override;
};

} // namespace GameScene_Prop
