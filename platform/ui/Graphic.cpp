#include "platform/ui/Graphic.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IMeshModifier.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UiPainter.h"

namespace pk {

void Graphic::Awake() { RectTransform::Of(Owner()); }

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(Owner()); }

bool Graphic::Raycast(Vector2 screen) const {
    if (!GetRectTransform().ContainsWorldPoint(screen)) return false;
    const std::optional<Rect> clip = RectMask::ClipFor(Owner());
    return !clip || clip->Contains(screen);
}

void Graphic::Draw(RenderContext& context) {
    const Canvas* canvas = Canvas::Find(Owner());
    if (canvas == nullptr) return;
    const CanvasGroup::State group = CanvasGroup::StateOf(Owner());
    if (group.alpha <= 0) return;
    const std::optional<Rect> clip = RectMask::ClipFor(Owner());
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;

    UiPainter painter(context.list, GetRectTransform(), canvas->EffectiveSortKey(), group.alpha, clip, Id());
    Paint(painter);
    ModifyMesh(painter.Vertices());
    // Effects draw first so the graphic itself lies on top of them.
    for (Shadow* effect : Owner().GetComponents<Shadow>()) {
        if (!effect->IsActiveAndEnabled()) continue;
        for (Vector2 offset : effect->Offsets()) {
            painter.BeginEffect(offset, effect->EffectColor(), effect->UseGraphicAlpha());
            painter.Draw();
        }
    }
    painter.EndEffect();
    painter.Draw();
}

void Graphic::ModifyMesh(std::vector<Vertex>& vertices) {
    std::vector<Vertex> before;
    for (Component* c : Owner().GetComponents<Component>()) {
        auto* modifier = dynamic_cast<IMeshModifier*>(c);
        if (modifier == nullptr || !c->IsActiveAndEnabled()) continue;
        before = vertices;
        modifier->ModifyMesh(vertices);
        if (vertices.size() == before.size()) continue;
        // Shapes own their vertices by position in the list; another count
        // would give them someone else's corners.
        if (!_reportedBadModifier) {
            _reportedBadModifier = true;
            Log::Error("ui: a mesh modifier on \"" + Owner().Name() + "\" changed the vertex count from " +
                       std::to_string(before.size()) + " to " + std::to_string(vertices.size()) +
                       "; its change is ignored");
        }
        vertices = std::move(before);
    }
}

} // namespace pk
