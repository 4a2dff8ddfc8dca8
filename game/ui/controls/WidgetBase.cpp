/*
 * Adapts an element to the screen by multiplying its local scale and its size by ratios that
 * GetScaleRatio derives from the shared window scale, each under its own mode.
 */
#include "game/ui/controls/WidgetBase.h"

#include "game/ui/frame/SceneMgr.h"
#include "platform/ui/RectTransform.h"

#include <stdexcept>
#include <string>

void WidgetBase::Awake() {
    InitScale();
    InitSize();
}

pk::Vector2 WidgetBase::GetScaleRatio(EnumMode kMode) const {
    const WindowScale& scale = SceneMgr::scale;
    const bool uniform = kScaleRule == EnumRule::Uniform;
    switch (kMode) {
    case EnumMode::None: return {1, 1};
    // With scale.x at 1.5, the uniform rule gives (1.5, 1.5) and the other gives (1.5, 1).
    case EnumMode::ScaleX: return {scale.x, uniform ? scale.x : 1};
    case EnumMode::ScaleY: return {uniform ? scale.y : 1, scale.y};
    case EnumMode::ScaleMin: return {scale.min, scale.min};
    case EnumMode::ScaleMax: return {scale.max, scale.max};
    }
    throw std::out_of_range("kMode: no scale mode " + std::to_string(static_cast<int>(kMode)));
}

void WidgetBase::InitScale() {
    if (kScaleMode == EnumMode::None) return;
    const pk::Vector2 ratio = GetScaleRatio(kScaleMode);
    pk::Transform& t = GetTransform();
    pk::Vector3 s = t.LocalScale();
    // Multiplies the present scale, so calling this again would compound it; z is left alone.
    s.x *= ratio.x;
    s.y *= ratio.y;
    t.SetLocalScale(s);
}

void WidgetBase::InitSize() {
    if (kSizeMode == EnumMode::None) return;
    const pk::Vector2 ratio = GetScaleRatio(kSizeMode);
    auto& rect = pk::RectTransform::Of(Owner());
    // The size is read once, before either axis is written, so both products start from the
    // original.
    const pk::Vector2 size = rect.Size();
    rect.SetSizeWithCurrentAnchors(0, size.x * ratio.x);
    rect.SetSizeWithCurrentAnchors(1, size.y * ratio.y);
}
