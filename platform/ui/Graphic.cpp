#include "platform/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentsOn.h"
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
    // Effects paint first so the graphic itself lies on top of them.
    if (GetComponent<Shadow>() != nullptr) {
        for (Shadow* effect : ComponentsOn<Shadow>(Owner())) {
            if (!effect->IsActiveAndEnabled()) continue;
            for (Vector2 offset : effect->Offsets()) {
                painter.BeginEffect(offset, effect->EffectColor(), effect->UseGraphicAlpha());
                Paint(painter);
            }
        }
        painter.EndEffect();
    }
    Paint(painter);
}

} // namespace pk
