#pragma once

#include "platform/render/Color.h"

#include <string_view>

namespace pk {
class Engine;
} // namespace pk

namespace plonkit {

// What the program shows until the game has a scene of its own: a screen
// built from the platform's UI alone, at the 720x1280 reference size (at
// scale 1, canvas units are screen pixels from the centre, y up).
struct TestPicture {
    static constexpr std::string_view kSceneName = "TestPicture";
    static constexpr pk::Color kBackground{0.12f, 0.14f, 0.20f, 1};
    // The button, centred on (0, kButtonY) from the screen's centre.
    static constexpr float kButtonY = -480;
    static constexpr float kButtonWidth = 360;
    static constexpr float kButtonHeight = 120;
    static constexpr pk::Color kButtonColor{0.20f, 0.45f, 0.86f, 1};

    // A camera for the background, and a canvas with a title, a board of
    // sprites and a button that opens the game's question dialog.
    static void Build(pk::Engine& engine);
};

} // namespace plonkit
