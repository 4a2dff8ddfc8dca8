#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/ui/controls/MButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The skin button: opens the skin board, with a red dot while a won skin
// has not been looked at.
class SkinEntrance : public pk::Component {
public:
    // Set by the template.
    pk::Ref<MButton> _mButton;
    pk::Ref<pk::SceneObject> _redPoint;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowRedPoint(bool shown);
    void OnPress(MButton& button);

    Tolvane::EventSystem::EventSubscriber _subscriber;
};
