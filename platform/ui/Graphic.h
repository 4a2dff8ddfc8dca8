#pragma once

#include "platform/render/Color.h"
#include "platform/render/Renderable.h"
#include "platform/tween/HasAlpha.h"

#include <optional>
#include <vector>

namespace pk {

class Canvas;
class RectTransform;
class UiPainter;

// Something a canvas shows on its element's rectangle: a colour, an alpha a
// fade can drive, and whether it catches the pointer (raycast target). A
// graphic catches the pointer by its rectangle whatever its alpha, so an
// invisible panel still blocks what lies under it. Outside a canvas it
// neither draws nor catches anything. Mesh modifiers (IMeshModifier) on its
// object change its vertices before they are drawn.
class Graphic : public Renderable, public HasAlpha {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    RectTransform& GetRectTransform() const;
    // Inside the rectangle and inside every mask above; flags are the caller's business.
    bool Raycast(Vector2 screen) const;

    void Draw(RenderContext& context) override;

protected:
    Graphic() = default;
    explicit Graphic(Color color) : _color(color) {}
    void Awake() override;
    // Shapes in local units, in the graphic's own colour; the painter applies the rest.
    virtual void Paint(UiPainter& painter) const = 0;

private:
    void ModifyMesh(std::vector<Vertex>& vertices);

    Color _color = Color::White();
    bool _raycastTarget = true;
    bool _reportedBadModifier = false;  // logged once, not every frame
};

} // namespace pk
