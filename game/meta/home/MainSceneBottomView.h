/*
 * Declares the component that puts panels into the home screen's content area. A panel can be
 * asked for by its type or through a clicked menu button, and CurrentPanel gives the one held now,
 * or null before the first load. The template fills in the public references, while the current
 * button, the panel and the event tokens are private state.
 */
#pragma once

#include "game/core/events/EventMgr.h"
#include "game/meta/home/PanelButtonType.h"
#include "game/ui/controls/MButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string_view>
#include <vector>

class MainSceneView;

// The bottom menu: loads the home panel into the content area.
class MainSceneBottomView : public pk::Component {
public:
    static constexpr std::string_view FullClassName = "MainSceneBottomView";
    static constexpr std::string_view EventMainSceneBottomPanelChange = "EventMainSceneBottomPanelChange";
    static constexpr std::string_view GotoPanelKey = "GotoPanel";
    static constexpr std::string_view ActivePanelKey = "ActivePanel";
    static constexpr float FirstPanelDelay = 0.1f;
    static constexpr float SlideSeconds = 0.5f;

    void GotoPanel(PanelButtonType kType);
    void ActivePanel(bool active);
    void HidePanel();
    void ClickMenuBtn(MButton& button);

    // The panel shown in the content area; none before the first load.
    pk::SceneObject* CurrentPanel() const { return _panel.Get(); }

    // Set by the template.
    pk::Ref<MainSceneView> pMain;
    pk::Ref<pk::SceneObject> tfContent;
    pk::Ref<pk::SceneObject> tfBackground;
    // PanelButtonType numbers the menu from Store at 0 to Setting at 4, so the order here has to
    // agree with that enum.
    std::vector<pk::Ref<MButton>> ayButtons;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadPanel();
    float HiddenY() const;

    pk::Ref<MButton> _curBtn;
    pk::Ref<pk::SceneObject> _panel;
    EventMgr::Token _gotoToken{};
    EventMgr::Token _activeToken{};
};
