/*
 * Holds two process-wide settings, an address hook and a content folder, each in a function-local
 * static built at first use and each with a fallback while unset.
 */
#include "platform/storage/ContentCatalog.h"

#include "platform/storage/Resources.h"

#include <optional>

namespace pk {
namespace {
ContentCatalog::AddressTransform& Transform() {
    static ContentCatalog::AddressTransform transform;
    return transform;
}
std::optional<std::filesystem::path>& Runtime() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
} // namespace

void ContentCatalog::SetInternalIdTransform(AddressTransform transform) { Transform() = std::move(transform); }

std::string ContentCatalog::TransformInternalId(const ContentLocation& location) {
    return Transform() ? Transform()(location) : location.InternalId;
}

// The default is worked out on each call, so until a folder is set here it follows later changes
// of the resource root.
std::filesystem::path ContentCatalog::RuntimePath() { return Runtime().value_or(Resources::Root() / "ContentRuntime"); }

void ContentCatalog::SetRuntimePath(std::filesystem::path folder) { Runtime() = std::move(folder); }

} // namespace pk
