#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

#include <string>
#include <string_view>

namespace NativeObjects {

// The persistent root object of this name holding a T, made when there is
// none; the Java side addresses its messages to that name. None, logged,
// without a running engine.
template <class T>
pk::Ref<T> Create(std::string_view name) {
    if (!pk::Engine::HasCurrent()) {
        pk::Log::Error("no engine for the native receiver \"" + std::string(name) + "\"; its messages are dropped");
        return {};
    }
    pk::Engine& engine = pk::Engine::Current();
    for (std::size_t i = 0; i < engine.RootCount(); ++i) {
        pk::SceneObject& root = engine.Root(i);
        if (root.Name() != name || root.IsPendingDestroy()) continue;
        if (T* existing = root.GetComponent<T>()) return pk::Ref<T>(existing);
    }
    pk::SceneObject& object = engine.CreateObject(std::string(name));
    T& component = object.AddComponent<T>();
    engine.DontDestroyOnLoad(object);
    return pk::Ref<T>(&component);
}

} // namespace NativeObjects
