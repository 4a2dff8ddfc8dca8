/*
 * Finds the shared root object by name, or makes it, and moves singleton objects under it.
 */
#include "game/core/patterns/SceneSingletonRoot.h"

#include "platform/engine/Log.h"

#include <string>

pk::SceneObject& SingletonRootBase::Root(pk::Engine& engine) {
    if (pk::SceneObject* found = engine.Find(RootName)) return *found;
    pk::SceneObject& root = engine.CreateObject(std::string(RootName));
    engine.DontDestroyOnLoad(root);
    return root;
}

void SingletonRootBase::MoveUnderRoot(pk::SceneObject& object) {
    pk::SceneObject& root = Root(object.GetEngine());
    if (object.Parent() == &root) return;
    // Walks from the root up through its ancestors: when object is the root or one of them,
    // parenting it here would close a loop.
    for (const pk::SceneObject* o = &root; o != nullptr; o = o->Parent()) {
        if (o == &object) {
            pk::Log::Error("singleton: \"" + object.Name() + "\" holds \"" + std::string(RootName) +
                           "\" and cannot move under it");
            return;
        }
    }
    object.SetParent(&root);
}
