#pragma once

#include "game/ui/controls/MButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The home screen's settings button: opens the settings dialog on the top layer.
class SettingEntrance : public pk::Component {
public:
    static constexpr std::string_view ClickType = "Setting";

    // Set by the template.
    pk::Ref<MButton> clickButton;

protected:
    void Awake() override;

private:
    void OnClick(MButton& button);
};
