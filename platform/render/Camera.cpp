/*
 * Converts between world, screen and canvas points for an orthographic camera and finds the main
 * camera. The conversions share PixelsPerUnit, the screen size and the object's world position.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <string>

namespace pk {
namespace {
Ref<Camera> g_main;
} // namespace

void Camera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN is refused too; the old size stays, and PixelsPerUnit
    // never divides by 0.
    if (!(size > 0)) {
        Log::Error("camera: orthographic size must be above 0, not " + std::to_string(size));
        return;
    }
    _size = size;
}

void Camera::SetPixelSize(Vector2 pixels) {
    if (!(pixels.x > 0 && pixels.y > 0)) {
        Log::Error("camera: screen size must be above 0");
        return;
    }
    _pixels = pixels;
}

// With the default 720 x 1280 screen and size 5 there are 128 pixels per unit, so from an eye at
// the origin world (1, 0) lands on pixel (488, 640).
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + _pixels.x / 2, (world.y - eye.y) * ppu + _pixels.y / 2, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = GetTransform().Position();
    const float upp = 1 / PixelsPerUnit();
    return {(screen.x - _pixels.x / 2) * upp + eye.x, (screen.y - _pixels.y / 2) * upp + eye.y, eye.z + screen.z};
}

// At scale 2 on a 720 x 1280 screen, the corner (720, 1280) becomes (180, 320).
Vector2 Camera::ScreenToCanvasPoint(Vector2 screen, float scaleFactor) const {
    return (screen - _pixels * 0.5f) * (1 / scaleFactor);
}

Vector2 Camera::CanvasToScreenPoint(Vector2 canvas, float scaleFactor) const {
    return canvas * scaleFactor + _pixels * 0.5f;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

std::optional<Vector3> Camera::RaycastBoardPlane(Vector2 screen, float maxDistance) const {
    const Ray ray = ScreenPointToRay(screen);
    // The direction is +z, so an eye at z = -10 gives 10, while one at z = 3 gives -3 and no hit.
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0 || distance > maxDistance) return std::nullopt;
    return Vector3{ray.origin.x, ray.origin.y, 0};
}

Camera* Camera::Main() {
    if (Camera* c = g_main.Get(); c != nullptr && c->IsActiveAndEnabled()) return c;
    // The remembered camera is gone or disabled, so the roots are searched again in order.
    g_main = nullptr;
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    for (std::size_t i = 0; i < engine.RootCount(); ++i) {
        for (Camera* c : engine.Root(i).GetComponentsInChildren<Camera>()) {
            if (!c->IsActiveAndEnabled()) continue;
            g_main = c;
            return c;
        }
    }
    return nullptr;
}

} // namespace pk
