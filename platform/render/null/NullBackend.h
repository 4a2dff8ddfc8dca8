#pragma once

#include "platform/render/RenderBackend.h"

#include <cstdint>

namespace pk {

// Draws nothing: keeps the last frame's draw list as data for tests and
// headless runs.
class NullBackend final : public RenderBackend {
public:
    explicit NullBackend(Vector2 screenSize = {720, 1280}) : _screen(screenSize) {}

    Vector2 ScreenSize() const override { return _screen; }
    void Present(const DrawList& list, Color background) override;
    // There are no pixels to write: always false, with a logged error.
    bool SaveScreenshot(const std::filesystem::path& file) override;

    const DrawList& LastFrame() const { return _last; }
    Color LastBackground() const { return _background; }
    std::int64_t FramesPresented() const { return _frames; }

private:
    Vector2 _screen;
    DrawList _last;
    Color _background = Color::Black();
    std::int64_t _frames = 0;
};

} // namespace pk
