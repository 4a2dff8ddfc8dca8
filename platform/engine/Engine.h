#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/PhaseHooks.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneRegistry.h"
#include "platform/engine/TemplateRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

struct RunOptions {
    std::int64_t frames = -1;     // negative: until RequestQuit
    double framesPerSecond = 60;  // 0: no pacing
    // How the loop waits out the rest of a frame's budget, in seconds; empty:
    // the thread sleeps. Never called after the last frame.
    std::function<void(double)> wait = {};
};

// The scene tree, its components and the frame loop. One engine lives at a
// time (Engine::Current); it makes its clock the current one while it lives.
//
// Frame order: platform events (hooks, then queued pause/focus) -> pointer
// dispatch -> Start of new components -> Update -> routines -> tweens ->
// LateUpdate -> end-of-frame routines -> deferred destroys -> layout -> draw.
// Each frame begins with the clock's BeginFrame. The engine's own work of a
// phase runs before the hooks of that phase, except in the platform-events
// phase, whose hooks run first so that what they post arrives that frame.
//
// Destroy is deferred. From the call on, the target gets no Start, Update,
// LateUpdate, pause or focus calls and its routines are stopped; it stays
// reachable (Refs live, in its parent's children, GetComponent finds it)
// until the deferred-destroy phase. There, for the whole subtree, parent
// before children and components in the order added: first OnDisable of
// every component that was enabled, then OnDestroy of every component that
// woke; then the subtree is freed and every Ref to it answers none.
class Engine {
public:
    explicit Engine(Clock& clock = Clock::Current());
    ~Engine();  // destroys every object as the deferred phase would (DestroyAllObjects)
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // a programming error when none lives
    static bool HasCurrent();

    Clock& GetClock() const { return _clock; }
    std::int64_t FrameCount() const { return _frame; }

    // Objects
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // At once, with OnDisable and OnDestroy; for tests and teardown, never from
    // a callback of the object being destroyed.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Teardown: every object, persistent ones included, with its OnDisable and
    // OnDestroy. A program calls it while what those callbacks use still
    // stands. A callback that throws is logged and the teardown goes on.
    void DestroyAllObjects();
    // The root survives scene loads. An object that is not a root is refused
    // with a logged error: persistence belongs to whole trees.
    void DontDestroyOnLoad(SceneObject& object);
    bool IsPersistent(const SceneObject& object) const;
    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t index) const { return *_roots.at(index); }
    // By name anywhere in the tree, or by path from a root ("Canvas/Top");
    // active or not; objects being destroyed are skipped. nullptr when none.
    SceneObject* Find(std::string_view nameOrPath) const;
    // Changes whenever the tree or its components change in a way that can
    // change what a lookup finds: objects made, moved, reordered, activated or
    // freed; components added, enabled, disabled, woken or removed; anything
    // marked for destruction. Caches of lookups compare it to know they are stale.
    std::uint64_t TreeVersion() const { return _treeVersion; }

    // Scenes: loading destroys every root that is not persistent (deferred as
    // with Destroy), then builds the new scene; its components wake when the
    // builder has finished. An unknown name logs an error and changes nothing.
    SceneRegistry& Scenes() { return _scenes; }
    bool LoadScene(std::string_view name);
    const std::string& ActiveSceneName() const { return _activeScene; }

    // Templates: the copy is named exactly like the template (the last path
    // segment), built under parent, and its components wake when the whole
    // tree is built. An unknown path logs an error and gives nullptr.
    TemplateRegistry& Templates() { return _templates; }
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);

    // Frame loop
    void Frame();
    // Runs frames until RequestQuit or the frame count; returns frames run.
    std::int64_t Run(const RunOptions& options = {});
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    HookId AddHook(FramePhase phase, std::function<void()> hook) { return _hooks.Add(phase, std::move(hook)); }
    bool RemoveHook(HookId id) { return _hooks.Remove(id); }
    // Delivered, in posting order, in the next platform-events phase.
    void PostApplicationPause(bool paused);
    void PostApplicationFocus(bool focused);
    // The program is ending: tells every awake component not being destroyed,
    // once per engine; call it outside a frame, after the last one.
    void ApplicationQuit();

    RoutineScheduler& Routines() { return _routines; }

private:
    friend class SceneObject;
    friend class Component;

    struct AppEvent {
        bool pause;  // else focus
        bool value;
    };
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
    };
    // While one lives, added components wait to wake until it ends.
    class WakeScope {
    public:
        explicit WakeScope(Engine& engine);
        ~WakeScope();  // without Finish: the wakes of this scope are dropped
        WakeScope(const WakeScope&) = delete;
        WakeScope& operator=(const WakeScope&) = delete;
        void Finish();

    private:
        Engine& _engine;
        std::size_t _first;
        bool _finished = false;
    };

    void Register(Component& component);
    void Unregister(Component& component);
    void Wake(Component& component);
    void OnComponentAttached(Component& component);
    void StopRoutinesInTree(SceneObject& object);
    void RunStarts();
    void RunUpdates(bool late);
    void DeliverAppEvents();
    void ProcessDestroys();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Free(SceneObject& object);
    void ReleaseIds(SceneObject& object);
    void Compact();
    std::vector<std::unique_ptr<SceneObject>>& Roots() { return _roots; }
    void TreeChanged() { ++_treeVersion; }

    Clock& _clock;
    Clock* _previousClock;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _components;  // in order added; nullptr once freed
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Component>> _pendingWake;
    int _wakeSuspended = 0;
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<AppEvent> _appEvents;
    PhaseHooks _hooks;
    RoutineScheduler _routines;
    SceneRegistry _scenes;
    TemplateRegistry _templates;
    std::string _activeScene;
    std::int64_t _frame = 0;
    std::uint64_t _treeVersion = 0;
    bool _inFrame = false;
    bool _quit = false;
    bool _quitDelivered = false;
};

// Shortcuts through the object's own engine.
inline void Destroy(SceneObject& object) { object.GetEngine().Destroy(object); }
inline void Destroy(Component& component) { component.GetEngine().Destroy(component); }
inline void DestroyImmediate(SceneObject& object) { object.GetEngine().DestroyImmediate(object); }
inline void DestroyImmediate(Component& component) { component.GetEngine().DestroyImmediate(component); }

} // namespace pk
