#pragma once

#include "platform/render/Color.h"
#include "platform/render/Renderable.h"
#include "platform/tween/HasAlpha.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiPainter.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace pk {

class Canvas;
class IMeshModifier;
class RectMask;
class RectTransform;
class Shadow;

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

    // What the canvas, the canvas groups and the masks on the object and above
    // make of it now (as Canvas::Find, CanvasGroup::StateOf and
    // RectMask::ClipFor would answer).
    const Canvas* GetCanvas() const { return Links().canvas; }
    CanvasGroup::State GroupState() const { return CanvasGroup::StateOf(Links().groups); }
    std::optional<Rect> Clip() const;

    void Draw(RenderContext& context) override;
    bool NeedsCamera() const override { return false; }

protected:
    Graphic() = default;
    explicit Graphic(Color color) : _color(color) {}
    void Awake() override;
    // Shapes in local units, in the graphic's own colour; the painter applies the rest.
    virtual void Paint(UiPainter& painter) const = 0;

private:
    // What the graphic finds on its object and above: looked up again only
    // after the tree or its components changed.
    struct Found {
        std::uint64_t version = 0;
        bool known = false;
        const Canvas* canvas = nullptr;
        std::vector<const CanvasGroup*> groups;  // nearest first
        std::vector<std::pair<const RectMask*, const RectTransform*>> masks;
        std::vector<const Shadow*> shadows;  // the object's, in component order
        std::vector<std::pair<const Component*, IMeshModifier*>> modifiers;
    };
    const Found& Links() const;
    void ModifyMesh(std::vector<Vertex>& vertices);

    mutable Found _found;
    UiPainter::Buffers _paint;
    std::vector<Vertex> _beforeModifier;
    Color _color = Color::White();
    bool _raycastTarget = true;
    bool _reportedBadModifier = false;  // logged once, not every frame
};

} // namespace pk
