#pragma once

#include "game/gameplay/model/Vector2Int.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Vector2.h"
#include "platform/ui/PointerEvents.h"

namespace pk {
class Camera;
}

namespace Ornix::GamePlay {

// The player's pointer on the board, as cells for the game manager: a down
// and the following up become touches (press feedback), a click a tap. It
// sits on the board's input surface, a raycast target under the HUD.
class GameTouchInput : public pk::Component,
                       public pk::IPointerDownHandler,
                       public pk::IPointerUpHandler,
                       public pk::IPointerClickHandler {
public:
    struct Plane {
        pk::Vector3 normal{0, 0, 1};
        float distance = 0;  // from the origin along the normal
    };

    static constexpr float RayLimit = 50;
    static constexpr Vector2Int NoCell{-1, -1};

    void OnPointerDown(const pk::PointerEventData& data) override;
    void OnPointerUp(const pk::PointerEventData& data) override;
    void OnPointerClick(const pk::PointerEventData& data) override;

    // The camera ray through a screen point onto the ground plane: true when
    // it meets the plane between 0 and distance from the camera, with the
    // hit's x and y (zero otherwise).
    bool RaycastHit(pk::Vector2 screenPoint, float distance, pk::Vector2& position) const;

    bool HasDown() const { return _hasDown; }

protected:
    void Start() override;

private:
    // The plane through the board root, facing the root's forward (+z).
    bool RebuildPlane();
    pk::Camera* CameraInUse() const;

    pk::Ref<pk::Camera> _camera;
    Plane _groundPlane;
    Vector2Int _cacheDownInfo;
    bool _hasDown = false;
};

} // namespace Ornix::GamePlay
