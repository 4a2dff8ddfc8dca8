/*
 * Copies each presented draw list and background so they can be read back after the frame, and
 * counts the frames.
 */
#include "platform/render/null/NullBackend.h"

#include "platform/engine/Log.h"

namespace pk {

void NullBackend::Present(const DrawList& list, Color background) {
    _last = list;
    _background = background;
    ++_frames;
}

bool NullBackend::SaveScreenshot(const std::filesystem::path& file) {
    Log::Error("render: the headless backend keeps no pixels; no screenshot written to " + file.string());
    return false;
}

} // namespace pk
