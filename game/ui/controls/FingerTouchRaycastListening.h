#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

#include <map>

// Where a ray from the screen met the scene.
struct RaycastHit {
    pk::Vector3 point;
    float distance = 0;
    pk::Ref<pk::SceneObject> object;
};

// A placeholder for touches that raycast into the 3D scene: it has the
// events templates may wire, and its touch operations do nothing.
class FingerTouchRaycastListening : public pk::Component {
public:
    pk::UiEvent<const RaycastHit&> FunTouchOptDown;
    pk::UiEvent<const RaycastHit&> FunTouchOptUp;
    pk::UiEvent<const RaycastHit&> FunTouchOptMove;

    void TouchDown(const pk::PointerEventData&) {}
    void TouchUp(const pk::PointerEventData&) {}
    void TouchMove(const pk::PointerEventData&) {}

    std::size_t TouchCount() const { return _dictTouch.size(); }

private:
    std::map<pk::PointerId, RaycastHit> _dictTouch;
};
