/*
 * Draws a short text centred on its object, measuring it again on every draw, so a changed text,
 * scale or camera needs no extra call.
 */
#include "game/gameplay/view/WorldLabel.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextMeasurer.h"

namespace Ornix::GamePlay {

void WorldLabel::Draw(pk::RenderContext& context) {
    if (_text.empty() || context.camera == nullptr || _color.a <= 0) return;
    const pk::Transform& t = GetTransform();
    const pk::Camera& camera = *context.camera;
    const pk::Vector3 centre = camera.WorldToScreenPoint(t.Position());
    // World height becomes pixels: 0.5 units at scale 1 and 100 pixels per unit give 50. Text
    // under one pixel is skipped.
    const float pixels = _height * t.LossyScale().y * camera.PixelsPerUnit();
    if (pixels < 1) return;
    const std::string& font = pk::FontTable::Current().Resolve(pk::FontTable::kDefaultFont, true);
    pk::TextMeasurer& measurer = pk::TextMeasurer::Current();
    const pk::FontMetrics metrics = measurer.Metrics(font, pixels);
    const float width = measurer.Width(font, pixels, _text);
    const float height = metrics.lineHeight;
    // With the centre at (200, 300), a width of 40 and a line height of 60, the text is anchored
    // at (180, 330).
    context.list.AddText(_key, font, pixels, _text, {centre.x - width / 2, centre.y + height / 2}, _color, std::nullopt,
                         Id());
}

} // namespace Ornix::GamePlay
