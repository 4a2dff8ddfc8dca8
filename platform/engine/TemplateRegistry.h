#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pk {

class SceneObject;

// Builds a template's tree into the root the engine made for it (already
// named and parented); the builder adds children and components.
using TemplateBuilder = std::function<void(SceneObject& root)>;

// Templates by resource path ("Victory/VictoryDialog"). Registering a path
// twice is a programming error.
class TemplateRegistry {
public:
    void Register(std::string path, TemplateBuilder builder);
    const TemplateBuilder* Find(std::string_view path) const;
    bool Has(std::string_view path) const { return Find(path) != nullptr; }
    // The name a copy gets: the last segment of its path.
    static std::string_view NameOf(std::string_view path);

private:
    std::map<std::string, TemplateBuilder, std::less<>> _builders;
};

} // namespace pk
