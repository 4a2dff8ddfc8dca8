/*
 * Scales a root canvas from its reference resolution to the screen, and works out which canvas an
 * object or a nested canvas belongs to. Find walks up the hierarchy, Above remembers its answer
 * per tree version, and the root test, the root lookup and the inherited sorting all go through
 * Above. A new reference or match takes effect at the next ApplyScreen.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace pk {

void Canvas::Awake() {
    RectTransform::Of(Owner());
    // Until the UI system hands it the screen, a root canvas shows the reference resolution.
    if (IsRootCanvas()) ApplyScreen(_reference);
}

void Canvas::SetReferenceResolution(Vector2 reference) {
    // The negated form also refuses NaN, for which every comparison is false.
    if (!(reference.x > 0 && reference.y > 0)) {
        Log::Error("ui: a canvas's reference resolution must be above 0 on both sides");
        return;
    }
    _reference = reference;
}

void Canvas::SetMatchWidthOrHeight(float match) { _match = std::clamp(match, 0.0f, 1.0f); }

float Canvas::ComputeScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    // Blending in log space keeps a screen twice as wide and half as high at scale 1 for match 0.5.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // For match 0.5, a screen of 1440 x 1280 against 720 x 1280 gives logs 1 and 0, blended to
    // 0.5, so the scale is about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

const Canvas* Canvas::Above() const {
    const std::uint64_t version = Owner().GetEngine().TreeVersion();
    if (!_aboveKnown || _aboveVersion != version) {
        const SceneObject* parent = Owner().Parent();
        // Find starts with the object it is given, so the search begins at the parent; begun at
        // the owner it could return this canvas, and RootCanvas would never end.
        _above = parent != nullptr ? Find(*parent) : nullptr;
        _aboveVersion = version;
        _aboveKnown = true;
    }
    return _above;
}

bool Canvas::IsRootCanvas() const { return Above() == nullptr; }

const Canvas& Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* above = c->Above()) c = above;
    return *c;
}

SortKey Canvas::EffectiveSortKey() const {
    if (_overrideSorting) return _key;
    const Canvas* above = Above();
    return above != nullptr ? above->EffectiveSortKey() : _key;
}

void Canvas::ApplyScreen(Vector2 screen) {
    if (!IsRootCanvas()) return;
    if (!(screen.x > 0 && screen.y > 0)) {
        Log::Error("ui: the screen size must be above 0 on both sides");
        return;
    }
    _scaleFactor = ComputeScaleFactor(screen, _reference, _match);
    RectTransform& rect = RectTransform::Of(Owner());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // A 1440 x 2560 screen at scale 2 gives a 720 x 1280 canvas.
    rect.SetSizeDelta(screen * (1 / _scaleFactor));
    // Whatever the canvas hangs under, its centre sits at the screen's centre and
    // one canvas unit spans ScaleFactor pixels.
    const Vector3 parentScale = rect.Parent() != nullptr ? rect.Parent()->LossyScale() : Vector3::One();
    // Dividing by the parent's scale cancels it out; a zero scale is skipped to avoid an infinite
    // result.
    const auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    rect.SetLocalScale({divide(_scaleFactor, parentScale.x), divide(_scaleFactor, parentScale.y), 1});
    rect.SetRotation(0);
    rect.SetPosition({screen.x / 2, screen.y / 2, rect.Position().z});
}

Canvas* Canvas::Find(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        // An inactive object or disabled canvas is passed over and the search goes on upwards.
        if (!o->ActiveInHierarchy()) continue;
        if (auto* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) return c;
    }
    return nullptr;
}

} // namespace pk
