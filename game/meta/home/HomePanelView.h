#pragma once

#include "game/meta/home/BaseMainPanel.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string_view>

// The home panel: the level to play and its play button.
class HomePanelView : public BaseMainPanel {
public:
    static constexpr std::string_view TemplatePath = "MainPanel/HomePanel";
    // What the label shows in place of the level number before a challenge level.
    static constexpr std::string_view ChallengeLabel = "START";

    void PanelAwake() override {}
    void PanelStart() override {}
    void PanelDispose() override {}

    void ClickGoLevel(MButton& button);
    void ClickGoRoomDesign(MButton& button);

    // Set by the template.
    pk::Ref<pk::SceneObject> tfRoomDesign;
    pk::Ref<pk::SceneObject> tfLevel;
    pk::Ref<MText> levelTex;
    pk::Ref<pk::SceneObject> challengeObject;
    pk::Ref<MButton> playButton;
    pk::Ref<MButton> roomButton;

protected:
    void Awake() override;
    void Start() override;

private:
    void RefreshLevel();
};
