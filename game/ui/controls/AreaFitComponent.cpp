/*
 * Lowers a panel's top edge on waking by the height the safe area lacks, measured through the main
 * camera. The tablet check stands apart and does not affect the offset.
 */
#include "game/ui/controls/AreaFitComponent.h"

#include "platform/device/DeviceInfo.h"
#include "platform/device/SafeArea.h"
#include "platform/engine/TextCompare.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

void AreaFitComponent::Awake() {
    const float offset = Offset();
    if (offset == 0 || !bUpOffset) return;
    auto& rect = pk::RectTransform::Of(Owner());
    pk::Vector2 upper = rect.OffsetMax();
    // The shift is relative, so running it twice would lower the edge twice; the bottom edge and
    // the sides stay put.
    upper.y -= offset;
    rect.SetOffsetMax(upper);
}

// Only the safe area's size counts: the band is all by which it is shorter
// than the screen, wherever it lies.
float AreaFitComponent::Offset() {
    const pk::Camera* camera = pk::Camera::Main();
    if (camera == nullptr) return 0;
    const pk::Vector2 screen = camera->PixelSize();
    const pk::Vector2 safe = pk::SafeArea::SizeOn(screen);
    const float top = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).y;
    const float safeTop = camera->ScreenToWorldPoint({safe.x, safe.y, 0}).y;
    // One world unit counts as 100 canvas units: heights of 9.6 and 9.1 give 50. The camera's own
    // position cancels out in the subtraction.
    return (top - safeTop) * 100;
}

bool AreaFitComponent::IsIPad() { return IsIPadModel(pk::DeviceInfo::Model()); }

bool AreaFitComponent::IsIPadModel(std::string_view model) { return pk::StartsWithNoCase(model, "ipad"); }
