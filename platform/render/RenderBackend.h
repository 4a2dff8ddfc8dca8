#pragma once

#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Vector2.h"

#include <filesystem>

namespace pk {

// Where a frame's sorted draw list goes.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The size of the screen in pixels, the space of the draw list.
    virtual Vector2 ScreenSize() const = 0;
    // Draws the frame over the background colour and shows it.
    virtual void Present(const DrawList& list, Color background) = 0;
    // Writes the last presented frame as a PNG; false (and a logged error)
    // when it could not.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

} // namespace pk
