/*
 * Fits a board to the screen with one uniform scale: CalculateScale stores the tighter of a width
 * and a height bound, and Init puts it on the root and announces it. CalculateScale has to run
 * first, because the stored scale starts at 0 and would collapse the board.
 */
#include "game/gameplay/control/LevelScaleSize.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Ornix::GamePlay {

pk::Vector2 LevelScaleSize::ScreenPixels() {
    if (const pk::Camera* camera = pk::Camera::Main()) return camera->PixelSize();
    return {720, 1280};
}

void LevelScaleSize::CalculateScale(float sizeX, float sizeY) { CalculateScale(sizeX, sizeY, ScreenPixels()); }

// A size of 0 divides to infinity, which the other bound then limits.
void LevelScaleSize::CalculateScale(float sizeX, float sizeY, pk::Vector2 screen) {
    _scale = ScaleFor(_settings, sizeX, sizeY, screen);
}

float LevelScaleSize::ScaleFor(const Settings& s, float sizeX, float sizeY, pk::Vector2 screen) {
    // With the default settings, a 720 by 1280 screen leaves 720 - 20 = 700 pixels, or 10.94
    // units, so 14 columns give 0.78.
    const float widthScale =
        std::min(s._minScale.x, ((s._height * screen.x / screen.y) - s._xOffset) / s._pixelsPerUnit / sizeX);
    return std::min(std::min(s._minScale.y, static_cast<float>(s._yMaxNumber) / sizeY), widthScale);
}

void LevelScaleSize::Init(pk::SceneObject& root) {
    root.GetTransform().SetLocalScale({_scale, _scale, _scale});
    Tolvane::EventSystem::EventDispatcher::DispatchEvent(*this, Tolvane::EventSystem::Witness<UpdateGameScaleEvent>::_);
}

} // namespace Ornix::GamePlay
