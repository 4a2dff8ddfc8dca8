#pragma once

#include "game/core/events/EventMgr.h"
#include "game/ui/controls/MButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The music, sound and vibration switches. A switch is on while its button
// is interactable, and every press flips it. Vibration is stored at once;
// music and sound when the view goes (the audio manager holds them until then).
class SettingControlSwitchView : public pk::Component {
public:
    // Set by the template.
    pk::Ref<MButton> musicBtn;
    pk::Ref<MButton> soundBtn;
    pk::Ref<MButton> vibrateBtn;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnToggle(MButton& button);
    void ShowStored();

    EventMgr::Token _resetToken{};
};
