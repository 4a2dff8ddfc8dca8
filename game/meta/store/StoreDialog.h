#pragma once

#include "game/ui/controls/MButton.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <string_view>

// The store in a dialog frame: a store panel, the player's gold and a close
// button.
class StoreDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "StoreDialog";

    // On the top layer, listed; it opens when it starts. None when the
    // template is missing.
    static StoreDialog* Create();

    // Set by the template.
    pk::Ref<MButton> closeButton;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClose(MButton& button);
};
