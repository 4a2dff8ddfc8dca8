/*
 * Turns pointer events on the board into cells for the game manager. Each event needs a board; a
 * down or a click first rebuilds the ground plane from the board root, casts the camera ray onto
 * it and asks the level view which cell was hit. A down stores its cell, and the next up reports
 * that cell together with its own.
 */
#include "game/gameplay/control/GameTouchInput.h"

#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/view/LevelView.h"
#include "game/ui/audio/AudioMgr.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace Ornix::GamePlay {
namespace {

float Dot(pk::Vector3 a, pk::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

LevelView* Board() {
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    return manager ? manager->GetLevelView() : nullptr;
}

} // namespace

void GameTouchInput::Start() { _camera = pk::Ref<pk::Camera>(pk::Camera::Main()); }

pk::Camera* GameTouchInput::CameraInUse() const {
    // The camera found at Start may be gone by now; the current main camera then takes over.
    if (pk::Camera* camera = _camera.Get()) return camera;
    return pk::Camera::Main();
}

bool GameTouchInput::RebuildPlane() {
    LevelView* board = Board();
    pk::SceneObject* root = board ? board->Root() : nullptr;
    if (!root) return false;
    // Board objects only turn about z, so the root's forward is +z.
    _groundPlane.normal = {0, 0, 1};
    // Normal and distance form the plane equation: a point p lies on the plane when Dot(normal, p)
    // equals distance.
    _groundPlane.distance = Dot(_groundPlane.normal, root->GetTransform().Position());
    return true;
}

bool GameTouchInput::RaycastHit(pk::Vector2 screenPoint, float distance, pk::Vector2& position) const {
    position = {0, 0};
    const pk::Camera* camera = CameraInUse();
    if (!camera) return false;
    const pk::Ray ray = camera->ScreenPointToRay(screenPoint);
    const float facing = Dot(ray.direction, _groundPlane.normal);
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    // With the origin at z -10, the direction +z and the plane at z 0, along is (0 + 10) / 1 = 10.
    const float along = (_groundPlane.distance - Dot(ray.origin, _groundPlane.normal)) / facing;
    if (along < 0 || along > distance) return false;
    position = {ray.origin.x + ray.direction.x * along, ray.origin.y + ray.direction.y * along};
    return true;
}

void GameTouchInput::OnPointerDown(const pk::PointerEventData& data) {
    LevelView* board = Board();
    if (!board || !RebuildPlane()) return;
    pk::Vector2 hit;
    // A miss leaves _hasDown and the stored cell as they were.
    if (!RaycastHit(data.position, RayLimit, hit)) return;
    _cacheDownInfo = board->GetIndex(hit);
    _hasDown = true;
    // I() needs no null test here, since Board() found the board through it.
    GameScene_Main::GameManager::I()->OnNodeTouch(_cacheDownInfo, NoCell, true);
}

void GameTouchInput::OnPointerUp(const pk::PointerEventData& data) {
    LevelView* board = Board();
    if (!board || !_hasDown) return;
    // The plane of the last down or click is kept.
    pk::Vector2 hit;
    // An up that misses the plane still ends the press, with NoCell as its cell, so the manager
    // gets an up for the stored down.
    const Vector2Int up = RaycastHit(data.position, RayLimit, hit) ? board->GetIndex(hit) : NoCell;
    _hasDown = false;
    GameScene_Main::GameManager::I()->OnNodeTouch(_cacheDownInfo, up, false);
}

void GameTouchInput::OnPointerClick(const pk::PointerEventData& data) {
    LevelView* board = Board();
    if (!board || !RebuildPlane()) return;
    pk::Vector2 hit;
    if (!RaycastHit(data.position, RayLimit, hit)) return;
    GameScene_Main::GameManager::I()->OnNodeClick(board->GetIndex(hit));
    AudioMgr::I().PlaySound("model_select");
}

} // namespace Ornix::GamePlay
