#pragma once

#include "game/core/events/IEventSender.h"
#include "platform/engine/Component.h"
#include "platform/render/Vector2.h"

#include <cstdint>

namespace pk {
class SceneObject;
}

namespace Ornix::GamePlay {

// One uniform scale for the board root from the screen's aspect and the
// level's size, so that a level fits the screen.
class LevelScaleSize : public pk::Component, public Tolvane::EventSystem::IEventSender {
public:
    struct Settings {
        pk::Vector2 _minScale{1, 1};  // upper bounds of the scale from the width (x) and the height (y)
        float _height = 1280;         // reference screen height in pixels
        std::int32_t _yMaxNumber = 13;  // rows that fit the board area at scale 1
        float _pixelsPerUnit = 64;    // reference pixels per board unit
        float _xOffset = 20;          // reference pixels kept free across the width
    };

    LevelScaleSize() = default;
    explicit LevelScaleSize(Settings settings) : _settings(settings) {}

    const Settings& GetSettings() const { return _settings; }
    // The screen in pixels; the main camera's when there is one, else the reference portrait screen.
    static pk::Vector2 ScreenPixels();

    void CalculateScale(float sizeX, float sizeY);
    void CalculateScale(float sizeX, float sizeY, pk::Vector2 screenPixels);
    // The scale those settings give a level of that size on that screen.
    static float ScaleFor(const Settings& settings, float sizeX, float sizeY, pk::Vector2 screenPixels);
    // Scales the root uniformly, then raises UpdateGameScaleEvent.
    void Init(pk::SceneObject& root);
    float Scale() const { return _scale; }

private:
    Settings _settings;
    float _scale = 0;
};

} // namespace Ornix::GamePlay
