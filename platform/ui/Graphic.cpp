/*
 * Draws a canvas element and tests points against it. Links caches what the object and its
 * ancestors contribute, keyed on the engine's tree version, and the other methods read that cache.
 * In Draw the derived class paints vertices, modifiers change them, and the result is drawn once
 * per shadow offset and last as the graphic itself. Whether a mask, shadow or modifier is enabled
 * is read at each use, not cached.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Engine.h"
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

const Graphic::Found& Graphic::Links() const {
    const std::uint64_t version = Owner().GetEngine().TreeVersion();
    // The known flag covers the first call, when the stored version 0 could match the tree's by
    // chance.
    if (_found.known && _found.version == version) return _found;
    _found.version = version;
    _found.known = true;
    _found.canvas = Canvas::Find(Owner());
    _found.groups.clear();
    _found.masks.clear();
    // The walk starts at the object itself, so its own group and mask count too, and the lists run
    // from nearest to farthest.
    for (const SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        // One of each per object counts, as in the walks these stand for.
        if (const auto* group = o->GetComponent<CanvasGroup>()) _found.groups.push_back(group);
        const auto* mask = o->GetComponent<RectMask>();
        const auto* rect = o->TransformAs<RectTransform>();
        if (mask != nullptr && rect != nullptr) _found.masks.emplace_back(mask, rect);
    }
    _found.shadows.clear();
    _found.modifiers.clear();
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        const Component& c = Owner().ComponentAt(i);
        if (const auto* shadow = dynamic_cast<const Shadow*>(&c)) _found.shadows.push_back(shadow);
        // Each modifier is kept under two pointers: the component answers whether it is enabled,
        // the interface does the work. The cast is needed because modifying is not a const call.
        if (auto* modifier = dynamic_cast<IMeshModifier*>(const_cast<Component*>(&c)))
            _found.modifiers.emplace_back(&c, modifier);
    }
    return _found;
}

std::optional<Rect> Graphic::Clip() const {
    // No value means unclipped, which differs from an empty rectangle: that one hides everything,
    // and Draw returns early on it.
    std::optional<Rect> clip;
    for (const auto& [mask, rect] : Links().masks)
        if (mask->IsActiveAndEnabled()) RectMask::Narrow(clip, *rect);
    return clip;
}

bool Graphic::Raycast(Vector2 screen) const {
    if (!GetRectTransform().ContainsWorldPoint(screen)) return false;
    const std::optional<Rect> clip = Clip();
    return !clip || clip->Contains(screen);
}

void Graphic::Draw(RenderContext& context) {
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr) return;
    const CanvasGroup::State group = GroupState();
    if (group.alpha <= 0) return;
    const std::optional<Rect> clip = Clip();
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;

    UiPainter painter(_paint, context.list, GetRectTransform(), canvas->EffectiveSortKey(), group.alpha, clip, Id());
    Paint(painter);
    // Runs once, before the first draw, so the shadows take the modified shape as well.
    ModifyMesh(painter.Vertices());
    // Effects draw first so the graphic itself lies on top of them.
    for (const Shadow* effect : Links().shadows) {
        if (!effect->IsActiveAndEnabled()) continue;
        for (Vector2 offset : effect->Offsets()) {
            painter.BeginEffect(offset, effect->EffectColor(), effect->UseGraphicAlpha());
            painter.Draw();
        }
    }
    // Ends the last shadow's offset and colour before the graphic itself is drawn.
    painter.EndEffect();
    painter.Draw();
}

void Graphic::ModifyMesh(std::vector<Vertex>& vertices) {
    std::vector<Vertex>& before = _beforeModifier;
    // By index: a modifier that changes the object's components renews the list.
    for (std::size_t i = 0; i < Links().modifiers.size(); ++i) {
        // The pair is copied, not referenced, since the list may be rebuilt while the modifier
        // runs.
        const auto [c, modifier] = Links().modifiers[i];
        if (!c->IsActiveAndEnabled()) continue;
        // The copy is taken anew for each modifier, so a rejected one loses its own change and
        // keeps those made before it.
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
        vertices = before;
    }
}

} // namespace pk
