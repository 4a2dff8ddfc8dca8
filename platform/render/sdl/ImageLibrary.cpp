/*
 * Fills the table of SDL_image functions from the shared library, through a loader that runs the
 * binding once.
 */
#include "platform/render/sdl/ImageLibrary.h"

#include "platform/engine/SharedLibrary.h"

namespace pk {
namespace {
// The 2.x ABI keeps one soname.
constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

// Stops at the first function that does not resolve, so error tells of that one.
bool Bind(const SharedLibrary& so, ImageLibrary& i, std::string& error) {
    return so.Resolve(i.Load, "IMG_Load", error) && so.Resolve(i.LoadTexture, "IMG_LoadTexture", error) &&
           so.Resolve(i.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW", error) && so.Resolve(i.SavePNG, "IMG_SavePNG", error);
}
} // namespace

const ImageLibrary* ImageLibrary::Open(std::string& error) { return SharedLibrary::LoadOnce<ImageLibrary>(kLibrary, &Bind, error); }

} // namespace pk
