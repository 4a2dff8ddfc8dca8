#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pk {

class Engine;

// Builds a scene's root objects and their components.
using SceneBuilder = std::function<void(Engine& engine)>;

// Scenes by name ("MainScene", "GameScene", "GameScene3D"). Registering a
// name twice is a programming error.
class SceneRegistry {
public:
    void Register(std::string name, SceneBuilder builder);
    const SceneBuilder* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::map<std::string, SceneBuilder, std::less<>> _builders;
};

} // namespace pk
