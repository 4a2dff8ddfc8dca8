#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pk {

// One entry of the downloadable content catalogue as the loader is about to
// fetch it: the address it was built with, its key, and whether it is a bundle.
struct ContentLocation {
    std::string InternalId;
    std::string PrimaryKey;
    bool IsBundle = false;
};

// The content loader's address hook and its folder of shipped content.
class ContentCatalog {
public:
    using AddressTransform = std::function<std::string(const ContentLocation&)>;

    // Every address passes through the transform before it is fetched; an
    // unset transform leaves addresses as built.
    static void SetInternalIdTransform(AddressTransform transform);
    static std::string TransformInternalId(const ContentLocation& location);

    // Content shipped inside the app: <assets>/ContentRuntime unless set.
    static std::filesystem::path RuntimePath();
    static void SetRuntimePath(std::filesystem::path folder);
};

} // namespace pk
