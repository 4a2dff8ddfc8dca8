#pragma once

#include "game/core/patterns/ClassName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

#include <string_view>

// What every self-making singleton shares: the persistent root object they
// live under.
class SingletonRootBase {
public:
    static constexpr std::string_view RootName = "SingletonRoot";

    // The object named "SingletonRoot"; made, and kept across scene loads,
    // when there is none.
    static pk::SceneObject& Root(pk::Engine& engine = pk::Engine::Current());

protected:
    // Moves object under the root, unless that would put the root inside
    // itself (the component sits on the root or on an ancestor of it).
    static void MoveUnderRoot(pk::SceneObject& object);
};

// A component that makes its own object on first use and keeps it under
// "SingletonRoot" for the rest of the run (audio, purchases, the platform
// helper). Once its object is destroyed, the next I makes a new one.
//
// A copy placed by hand that wakes while no instance lives becomes the
// instance and moves under the root; a later one stays where it is,
// unregistered. Derived classes put set-up and tear-down in Constructor and
// Destructor; one that overrides OnDestroy calls this base's.
template <class T>
class SceneSingletonRoot : public pk::Component, public SingletonRootBase {
public:
    static T& I() {
        if (T* live = _instance.Get()) return *live;
        pk::Engine& engine = pk::Engine::Current();
        pk::SceneObject& object = engine.CreateObject(ClassNameOf<T>(), &Root(engine));
        T& made = object.AddComponent<T>();
        // Within a scene or template build the wake waits for the build's end,
        // so register here rather than rely on it.
        _instance = pk::Ref<T>(made);
        return made;
    }

    // The live instance, without making one.
    static T* Live() { return _instance.Get(); }

    // Destroys this component's object (at the end of the frame).
    void Dispose() { pk::Destroy(Owner()); }

protected:
    virtual void Constructor() {}
    virtual void Destructor() {}

    void Awake() final {
        const pk::Ref<T> self(static_cast<T*>(this));
        if (!_instance || _instance == self) {
            _instance = self;
            MoveUnderRoot(Owner());
        }
        Constructor();
    }
    void OnDestroy() override {
        Destructor();
        if (_instance == pk::Ref<T>(static_cast<T*>(this))) _instance = nullptr;
    }

private:
    static inline pk::Ref<T> _instance;
};
