/*
 * Maps scene names to builder functions, throwing on a bad registration and answering unknown
 * names with nullptr.
 */
#include "platform/engine/SceneRegistry.h"

#include <stdexcept>

namespace pk {

void SceneRegistry::Register(std::string name, SceneBuilder builder) {
    if (name.empty()) throw std::invalid_argument("scene without a name");
    if (!builder) throw std::invalid_argument("scene \"" + name + "\" has no builder");
    // The name is copied, not moved, because the error text still needs it.
    if (!_builders.emplace(name, std::move(builder)).second)
        throw std::invalid_argument("scene \"" + name + "\" registered twice");
}

const SceneBuilder* SceneRegistry::Find(std::string_view name) const {
    auto it = _builders.find(name);
    return it == _builders.end() ? nullptr : &it->second;
}

} // namespace pk
