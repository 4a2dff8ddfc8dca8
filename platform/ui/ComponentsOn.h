#pragma once

#include "platform/engine/SceneObject.h"

#include <vector>

namespace pk {

// Every component of type T on the object itself (not its children), in the
// order they were added, enabled or not.
template <class T>
std::vector<T*> ComponentsOn(const SceneObject& object) {
    std::vector<T*> found = object.GetComponentsInChildren<T>(true);
    // The object's own components come first; the rest belong to descendants.
    std::size_t own = 0;
    while (own < found.size() && &found[own]->Owner() == &object) ++own;
    found.resize(own);
    return found;
}

} // namespace pk
