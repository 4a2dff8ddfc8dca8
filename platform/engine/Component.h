#pragma once

#include "platform/engine/EngineObject.h"
#include "platform/engine/Routine.h"

#include <cstddef>
#include <vector>

namespace pk {

class Engine;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. The engine calls, in this order of a
// component's life:
//   Awake      once, at once when the component is added (AddComponent), even
//              on an inactive object; for a tree built by a template or scene
//              builder, once the whole tree is built, in tree order.
//   OnEnable   right after Awake and whenever it becomes enabled on an object
//              active in the hierarchy; OnDisable on the way back.
//   Start      once, in the Start phase of the first frame that reaches it
//              awake, enabled, active and not being destroyed, which is
//              always before its first Update. A component added during a
//              frame's Start phase starts in that same phase; one added later
//              in a frame starts in the next frame.
//   Update / LateUpdate   every frame while enabled and active, after Start.
//   OnApplicationPause / OnApplicationFocus   to every awake component not
//              being destroyed, enabled or not, in the platform-events phase.
//   OnApplicationQuit   the same components, once, when the program ends
//              (Engine::ApplicationQuit, after the last frame).
//   OnDestroy  once, in the deferred-destroy phase (after OnDisable).
// The owner is attached after construction: use Awake, not the constructor,
// for work that needs the object.
class Component : public EngineObject {
public:
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _liveEnabled; }
    // Destroy was called on the component or on its object or an ancestor.
    bool IsPendingDestroy() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines belong to their component: they stop when it is destroyed or
    // when its object stops being active in the hierarchy (Destroy and
    // SetActive(false) stop them at once). Disabling the component alone
    // leaves them running. Starting one on an inactive object or a component
    // being destroyed logs an error and gives an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;

    // Calls OnEnable or OnDisable when the live state no longer matches.
    void RefreshEnabled();
    bool WantsEnabled() const;

    SceneObject* _owner = nullptr;
    std::size_t _registryIndex = 0;
    bool _enabled = true;
    bool _awake = false;
    bool _liveEnabled = false;
    bool _started = false;
    bool _destroyRequested = false;
    bool _destroyCalled = false;
};

} // namespace pk

// The template members of Component need SceneObject complete.
#include "platform/engine/SceneObject.h"
