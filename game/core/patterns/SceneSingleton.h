#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// A component that the scene places (the game manager, the application
// settings). It is never made by the base: I is none until one has woken.
// The first to wake is the instance; a later one of the same class stays
// alive unregistered, and I stays the first until that one is destroyed.
//
// Derived classes put their set-up and tear-down in Constructor and
// Destructor, which every copy runs, registered or not.
template <class T>
class SceneSingleton : public pk::Component {
public:
    static T* I() { return _instance.Get(); }

protected:
    virtual void Constructor() {}
    virtual void Destructor() {}

    void Awake() final {
        if (!_instance) _instance = pk::Ref<T>(static_cast<T*>(this));
        Constructor();
    }
    void OnDestroy() final {
        Destructor();
        if (_instance == pk::Ref<T>(static_cast<T*>(this))) _instance = nullptr;
    }

private:
    static inline pk::Ref<T> _instance;
};
