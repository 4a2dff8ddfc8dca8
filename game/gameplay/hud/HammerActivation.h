#pragma once

#include "game/core/events/EventSubscriber.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace pk {
class Canvas;
}

namespace GameScene_Prop {

// The overlay of hammer mode: shown exactly while the mode is on. Its hint
// panel and its tap area then sort on canvases of their own, the panel just
// below the lifted pieces and the tap area above them.
class HammerActivation : public pk::Component {
public:
    pk::Ref<pk::SceneObject> _hammerInfo;
    pk::Ref<pk::SceneObject> _hammerView;
    pk::Ref<pk::SceneObject> _touchArea;

    void ChangeVisible(bool activated);
    // Bound to the overlay's cancel control.
    void CancelActivation();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    pk::Routine SortAtEndOfFrame();
    void RemoveCanvases();

    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    pk::Ref<pk::Canvas> _infoCanvas;
    pk::Ref<pk::Canvas> _touchCanvas;
};

} // namespace GameScene_Prop
