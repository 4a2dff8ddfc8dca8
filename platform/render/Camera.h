#pragma once

#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/Vector2.h"

#include <optional>

namespace pk {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// An orthographic camera looking along +z from its object's world position
// (turns of the object are ignored). Screen points are pixels from the
// bottom-left corner, y up; their z is the distance in front of the camera.
// Canvas points are in canvas units from the screen's centre, y up.
class Camera : public Component {
public:
    // Half the height of the view in world units.
    float OrthographicSize() const { return _size; }
    void SetOrthographicSize(float size);  // a size of 0 or below is refused with a logged error
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // The screen the camera draws to; the render system keeps it current.
    Vector2 PixelSize() const { return _pixels; }
    void SetPixelSize(Vector2 pixels);

    float PixelsPerUnit() const { return _pixels.y / (2 * _size); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector2 ScreenToCanvasPoint(Vector2 screen, float scaleFactor) const;
    Vector2 CanvasToScreenPoint(Vector2 canvas, float scaleFactor) const;

    Ray ScreenPointToRay(Vector2 screen) const;
    // Where the ray through a screen point meets the board plane z = 0, when
    // it does so no farther than maxDistance from the camera.
    std::optional<Vector3> RaycastBoardPlane(Vector2 screen, float maxDistance) const;

    // The first active and enabled camera in hierarchy order; it stays the
    // main one until it is disabled or destroyed. nullptr when there is none.
    static Camera* Main();

private:
    float _size = 5;
    Color _background = Color::Black();
    Vector2 _pixels{720, 1280};
};

} // namespace pk
