/*
 * Keeps the object tree, wakes, starts, updates and destroys components, and drives it all from
 * one frame function. Objects are owned by the root list or by their parent, while a flat
 * component registry gives the update loops something cheap to walk. A new component wakes at once
 * or when the outermost wake scope finishes, then waits in the start queue until a frame finds it
 * live. Destroy only marks and queues; the real teardown happens late in the frame, before layout
 * and draw. Callbacks may add or destroy objects at almost any point, so the loops hold Refs or
 * indexes rather than iterators, and registry slots are nulled mid-frame and squeezed out at its
 * end.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

namespace pk {
namespace {
Engine* g_current = nullptr;
// The registry index of a component that has no slot; being the largest possible value, it fails
// the bounds check in Unregister, so a second call does nothing.
constexpr std::size_t kUnregistered = std::numeric_limits<std::size_t>::max();

// Snapshots the tree with parents ahead of their children, which sets the order of teardown
// callbacks. Refs rather than pointers, since a callback may free any object in the list.
void CollectTree(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTree(object.Child(i), out);
}

// Depth-first, the object itself before its children, so the first match in tree order wins.
// Inactive objects are found as well.
SceneObject* FindByName(SceneObject& object, std::string_view name) {
    if (object.IsPendingDestroy()) return nullptr;  // and so is everything below it
    if (object.Name() == name) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (SceneObject* found = FindByName(object.Child(i), name)) return found;
    return nullptr;
}
} // namespace

// --- life of the engine ---

Engine::Engine(Clock& clock) : _clock(clock), _previousClock(&Clock::Current()), _routines(clock) {
    // Throwing here, before anything global is set, leaves the running engine and its clock in
    // place: the destructor does not run for an object whose constructor threw.
    if (g_current != nullptr) throw std::logic_error("an engine is already running");
    g_current = this;
    Clock::SetCurrent(&clock);
}

// Objects go first, while this engine and its clock are still current, so OnDisable and OnDestroy
// can use both. The previous clock comes back only after that.
Engine::~Engine() {
    DestroyAllObjects();
    _routines.StopEverything();
    Clock::SetCurrent(_previousClock);
    g_current = nullptr;
}

void Engine::DestroyAllObjects() {
    // Teardown runs every OnDisable and OnDestroy, so that components leave
    // no subscriptions behind in static buses. Callbacks that make new roots
    // get a few more passes. A tree whose callback threw is taken up again
    // at once: the callbacks already run are not repeated.
    for (int pass = 0; pass < 16 && !_roots.empty(); ++pass) {
        // Works from a snapshot because DestroyNow removes entries from the root list, and
        // callbacks may add to it.
        std::vector<Ref<SceneObject>> roots;
        for (const auto& r : _roots) roots.emplace_back(*r);
        for (const auto& r : roots) {
            for (int attempt = 0; attempt < 16; ++attempt) {
                SceneObject* o = r.Get();
                if (!o) break;
                // Copied before the call, as the object may already be gone when the error is
                // logged.
                const std::string name = o->Name();
                try {
                    DestroyNow(*o);
                    break;
                } catch (const std::exception& e) {
                    Log::Error("engine: a destroy step under \"" + name + "\" failed during teardown: " + e.what());
                } catch (...) {
                    Log::Error("engine: a destroy step under \"" + name + "\" failed during teardown");
                }
            }
        }
    }
    if (!_roots.empty()) {
        Log::Error("engine: objects kept being made during teardown; freed without their callbacks");
        // Same order as Free: ids are released before the destructor runs, so Refs into the tree
        // are already empty by then.
        while (!_roots.empty()) {
            ReleaseIds(*_roots.back());
            _roots.pop_back();
            TreeChanged();
        }
    }
}

Engine& Engine::Current() {
    if (g_current == nullptr) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// --- objects ---

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    if (parent != nullptr && &parent->GetEngine() != this) throw std::logic_error("parent belongs to another engine");
    auto owned = std::make_unique<SceneObject>(SceneObject::Key{}, *this, std::move(name));
    SceneObject& object = *owned;
    object._parent = parent;
    // A root starts active; a child inherits the state of its parent's whole chain, so something
    // created under an inactive parent is inactive from the beginning.
    object._activeInHierarchy = parent == nullptr || parent->ActiveInHierarchy();
    if (parent != nullptr) parent->_children.push_back(std::move(owned));
    else _roots.push_back(std::move(owned));
    TreeChanged();
    return object;
}

// Marks the object and stops its routines now, but frees it in ProcessDestroys, so references to
// it stay usable for the rest of the frame. Children are not marked themselves; they count as
// pending through their ancestor. A repeated call is ignored, which keeps the object in the queue
// once.
void Engine::Destroy(SceneObject& object) {
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    TreeChanged();
    StopRoutinesInTree(object);
    _destroyQueue.push_back({Ref<SceneObject>(object), {}});
}

void Engine::Destroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    TreeChanged();
    _routines.StopAll(component);
    _destroyQueue.push_back({{}, Ref<Component>(component)});
}

void Engine::DestroyImmediate(SceneObject& object) { DestroyNow(object); }
void Engine::DestroyImmediate(Component& component) { DestroyNow(component); }

void Engine::DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent() != nullptr) {
        Log::Error("engine: DontDestroyOnLoad needs a root object; \"" + object.Name() + "\" has a parent");
        return;
    }
    object._persistent = true;
}

// The flag is set on roots only, so the answer for a nested object is that of the root it hangs
// under at the moment.
bool Engine::IsPersistent(const SceneObject& object) const {
    const SceneObject* o = &object;
    while (o->Parent() != nullptr) o = o->Parent();
    return o->_persistent;
}

// A plain name is searched through whole trees, while a name with an inner slash must start at a
// root: "/Canvas/Panel" looks for the root "Canvas" and asks it for "Panel". "/Canvas" loses its
// leading slash and so matches at any depth. Objects pending destruction are skipped, which hides
// the old scene's objects as soon as LoadScene has marked them.
SceneObject* Engine::Find(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    if (nameOrPath.empty()) return nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& root : _roots)
            if (SceneObject* found = FindByName(*root, nameOrPath)) return found;
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    // Several roots may share a name; when one lacks the rest of the path, the search goes on with
    // the next.
    for (const auto& root : _roots) {
        if (root->Name() != rootName || root->IsPendingDestroy()) continue;
        SceneObject* found = root->Find(rest);
        if (found != nullptr && !found->IsPendingDestroy()) return found;
    }
    return nullptr;
}

// --- components ---

void Engine::Register(Component& component) {
    component._registryIndex = _components.size();
    _components.push_back(&component);
}

// Nulls the slot instead of erasing it, since a phase may be walking the registry by index and
// erasing would shift components under it. Compact removes the holes later.
void Engine::Unregister(Component& component) {
    const std::size_t i = component._registryIndex;
    if (i < _components.size() && _components[i] == &component) _components[i] = nullptr;
    component._registryIndex = kUnregistered;
}

void Engine::OnComponentAttached(Component& component) {
    if (_wakeSuspended > 0) _pendingWake.emplace_back(component);
    else Wake(component);
}

// Awake and OnEnable may destroy the component, hence the Ref test after each. A component that is
// disabled or inactive is queued for Start all the same and waits there until it goes live.
void Engine::Wake(Component& component) {
    const Ref<Component> ref(component);
    component._awake = true;
    component.Awake();
    if (!ref) return;
    component.RefreshEnabled();
    if (!ref) return;
    _startQueue.push_back(ref);
}

// Remembers how many components were already waiting, so a failed inner build discards only its
// own. If an outer scope has 3 pending and the inner one adds 2, _first is 3 and a failure erases
// entries 3 and 4.
Engine::WakeScope::WakeScope(Engine& engine) : _engine(engine), _first(engine._pendingWake.size()) {
    ++_engine._wakeSuspended;
}

Engine::WakeScope::~WakeScope() {
    if (_finished) return;
    // The build failed: its half-made components never wake.
    auto& pending = _engine._pendingWake;
    if (_first < pending.size()) pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(_first), pending.end());
    --_engine._wakeSuspended;
}

void Engine::WakeScope::Finish() {
    _finished = true;
    // Only the outermost scope wakes anything; an inner one leaves its components in the list for
    // the enclosing build to finish.
    if (--_engine._wakeSuspended > 0) return;
    // Taken out first: an Awake that instantiates opens a scope of its own.
    std::vector<Ref<Component>> pending = std::move(_engine._pendingWake);
    _engine._pendingWake.clear();
    for (const auto& ref : pending) {
        Component* c = ref.Get();
        // The Ref may be empty or the component awake already, because an earlier Awake in this
        // loop can destroy others.
        if (c != nullptr && !c->_awake) _engine.Wake(*c);
    }
}

void Engine::StopRoutinesInTree(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) _routines.StopAll(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i) StopRoutinesInTree(*object._children[i]);
}

// --- scenes and templates ---

bool Engine::LoadScene(std::string_view name) {
    const SceneBuilder* found = _scenes.Find(name);
    if (found == nullptr) {
        Log::Error("engine: no scene named \"" + std::string(name) + "\"");
        return false;
    }
    // Copied, so the build keeps a valid builder even if the registry changes while it runs.
    const SceneBuilder builder = *found;
    // Collected before the builder runs, so the new scene's roots are not among them. The old
    // roots are only queued for destruction and share the tree with the new ones until the
    // deferred-destroy phase.
    std::vector<Ref<SceneObject>> old;
    for (const auto& root : _roots)
        if (!root->_persistent) old.emplace_back(*root);
    for (const auto& ref : old)
        if (SceneObject* o = ref.Get()) Destroy(*o);
    // Set before the build, so the builder and the Awake calls already see the new scene's name.
    _activeScene = std::string(name);
    WakeScope scope(*this);
    builder(*this);
    scope.Finish();
    return true;
}

SceneObject* Engine::Instantiate(std::string_view path, SceneObject* parent) {
    const TemplateBuilder* found = _templates.Find(path);
    if (found == nullptr) {
        Log::Error("engine: no template at \"" + std::string(path) + "\"");
        return nullptr;
    }
    const TemplateBuilder builder = *found;
    WakeScope scope(*this);
    SceneObject& root = CreateObject(std::string(TemplateRegistry::NameOf(path)), parent);
    const Ref<SceneObject> ref(root);
    try {
        builder(root);
    } catch (...) {
        if (SceneObject* r = ref.Get()) DestroyNow(*r);  // nothing of it woke, so no callbacks run
        throw;
    }
    scope.Finish();
    // Null when an Awake or OnEnable during Finish destroyed the new root. Inside an enclosing
    // scope nothing has woken yet when this returns.
    return ref.Get();
}

// --- frame loop ---

void Engine::PostApplicationPause(bool paused) { _appEvents.push_back({true, paused}); }
void Engine::PostApplicationFocus(bool focused) { _appEvents.push_back({false, focused}); }

void Engine::Frame() {
    if (_inFrame) throw std::logic_error("Engine::Frame called from inside a frame");
    // The destructor ends the frame for the routines and clears the flag even when a callback
    // throws; otherwise each later Frame call would be refused as nested.
    struct InFrame {
        Engine& e;
        explicit InFrame(Engine& engine) : e(engine) { e._inFrame = true; }
        ~InFrame() {
            e._routines.EndFrame();
            e._inFrame = false;
        }
    } inFrame(*this);

    ++_frame;
    // The clock steps before any callback, so the whole frame works with the new frame's delta.
    _clock.BeginFrame();
    _routines.BeginFrame(_frame);

    // The order below is what components and hooks rely on: starts precede updates, routines
    // resume between Update and LateUpdate, and destroyed objects are gone before layout and draw
    // see the tree. Each phase's hooks run after the engine's own work for that phase.
    _hooks.Run(FramePhase::PlatformEvents);
    DeliverAppEvents();
    _hooks.Run(FramePhase::PointerDispatch);
    RunStarts();
    _hooks.Run(FramePhase::Start);
    RunUpdates(false);
    _hooks.Run(FramePhase::Update);
    _routines.ResumeFrame();
    _hooks.Run(FramePhase::Routines);
    _hooks.Run(FramePhase::Tweens);
    RunUpdates(true);
    _hooks.Run(FramePhase::LateUpdate);
    _routines.ResumeEndOfFrame();
    _hooks.Run(FramePhase::EndOfFrame);
    ProcessDestroys();
    _hooks.Run(FramePhase::DeferredDestroy);
    _hooks.Run(FramePhase::Layout);
    _hooks.Run(FramePhase::Draw);
    Compact();
}

// Runs until quit or until the requested number of frames; a negative number means no limit.
// Returns the frames actually run.
std::int64_t Engine::Run(const RunOptions& options) {
    // Seconds allowed per frame; 0 turns pacing off. At 60 frames a second the budget is about
    // 16.7 ms, so a frame that took 10 ms is followed by a wait of about 6.7 ms. A frame that
    // overran gets no wait, and the lost time is not made up later.
    const double budget = options.framesPerSecond > 0 ? 1.0 / options.framesPerSecond : 0.0;
    std::int64_t ran = 0;
    while (!_quit && (options.frames < 0 || ran < options.frames)) {
        const double start = _clock.RealtimeSinceStartup();
        Frame();
        ++ran;
        const bool last = _quit || (options.frames >= 0 && ran >= options.frames);
        if (budget <= 0 || last) continue;
        const double left = budget - (_clock.RealtimeSinceStartup() - start);
        if (left <= 0) continue;
        if (options.wait) options.wait(left);
        else std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
    return ran;
}

void Engine::DeliverAppEvents() {
    // Taken out first, so an event posted by a handler is delivered in the next frame rather than
    // in this loop.
    const std::vector<AppEvent> events = std::move(_appEvents);
    _appEvents.clear();
    for (const AppEvent& e : events) {
        // The count is fixed per event: a component added by a handler misses this event but gets
        // the ones after it in the same batch.
        const std::size_t count = _components.size();
        for (std::size_t i = 0; i < count && i < _components.size(); ++i) {
            Component* c = _components[i];
            if (c == nullptr || !c->_awake || c->_destroyCalled || c->IsPendingDestroy()) continue;
            if (e.pause) c->OnApplicationPause(e.value);
            else c->OnApplicationFocus(e.value);
        }
    }
}

void Engine::ApplicationQuit() {
    if (_inFrame) throw std::logic_error("Engine::ApplicationQuit called from inside a frame");
    if (_quitDelivered) return;
    // Set before the callbacks, so a handler that calls back into here does not start a second
    // round.
    _quitDelivered = true;
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c == nullptr || !c->_awake || c->_destroyCalled || c->IsPendingDestroy()) continue;
        c->OnApplicationQuit();
    }
}

void Engine::RunStarts() {
    // Grows while we walk: what a Start adds starts in this same phase.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i].Get();
        if (c == nullptr || c->_started || !c->_liveEnabled || c->IsPendingDestroy()) continue;
        c->_started = true;
        c->Start();
    }
    // Started and freed components leave the queue; those not yet live stay and are tried again
    // next frame.
    std::erase_if(_startQueue, [](const Ref<Component>& r) {
        const Component* c = r.Get();
        return c == nullptr || c->_started;
    });
}

// The count is taken once, so components added by an update are not visited in this pass. Slots
// can turn null during the walk but the registry does not shrink until Compact, which keeps the
// indexes valid.
void Engine::RunUpdates(bool late) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c == nullptr || !c->_started || !c->_liveEnabled || c->IsPendingDestroy()) continue;
        if (late) c->LateUpdate();
        else c->Update();
    }
}

void Engine::ProcessDestroys() {
    // Destroy calls made by OnDisable or OnDestroy fill the queue again and are handled in this
    // same phase. If a parent and its child are both queued, freeing the parent empties the
    // child's Ref and that entry is skipped.
    while (!_destroyQueue.empty()) {
        const std::vector<PendingDestroy> batch = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const PendingDestroy& d : batch) {
            if (SceneObject* o = d.object.Get()) DestroyNow(*o);
            else if (Component* c = d.component.Get()) DestroyNow(*c);
        }
    }
}

// Runs OnDisable across the whole tree before the first OnDestroy, then frees it. Flags change
// before each callback, so if one throws, calling this again continues with the next callback
// instead of repeating it.
void Engine::DestroyNow(SceneObject& object) {
    const Ref<SceneObject> self(object);
    object._destroyRequested = true;
    TreeChanged();
    StopRoutinesInTree(object);
    // Repeated while callbacks add components or children to the dying tree,
    // so everything that woke gets its OnDestroy.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<Ref<SceneObject>> tree;
        CollectTree(object, tree);
        bool called = false;
        for (const auto& r : tree) {
            // The Ref is tested at each step because the previous callback may have freed this
            // very object.
            for (std::size_t i = 0; r && i < r->_components.size(); ++i) {
                Component& c = *r->_components[i];
                if (!c._liveEnabled) continue;
                c._liveEnabled = false;
                TreeChanged();
                called = true;
                c.OnDisable();
            }
        }
        for (const auto& r : tree) {
            for (std::size_t i = 0; r && i < r->_components.size(); ++i) {
                Component& c = *r->_components[i];
                if (!c._awake || c._destroyCalled) continue;
                c._destroyCalled = true;
                called = true;
                c.OnDestroy();
            }
        }
        // A callback destroyed this object immediately, so the nested call has already freed it.
        if (!self) return;
        // A pass without callbacks means the tree has settled. For example, if an OnDestroy adds
        // an awake component, the second pass tears that down and the third finds nothing. After
        // eight passes the tree is freed regardless.
        if (!called) break;
    }
    StopRoutinesInTree(object);
    Free(object);
}

// Follows the tree version's rules for one component: flags before callbacks, and a stop as soon
// as a callback has freed it.
void Engine::DestroyNow(Component& component) {
    const Ref<Component> self(component);
    component._destroyRequested = true;
    TreeChanged();
    _routines.StopAll(component);
    if (component._liveEnabled) {
        component._liveEnabled = false;
        component.OnDisable();
        if (!self) return;
    }
    if (component._awake && !component._destroyCalled) {
        component._destroyCalled = true;
        component.OnDestroy();
        if (!self) return;
    }
    _routines.StopAll(component);
    SceneObject& owner = component.Owner();
    Unregister(component);
    component.ReleaseId();
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it == list.end()) return;
    // Taken out of the owner's list before it dies, so its destructor, run at the end of this
    // function, no longer finds it among the owner's components.
    std::unique_ptr<Component> dying = std::move(*it);
    list.erase(it);
    TreeChanged();
}

void Engine::ReleaseIds(SceneObject& object) {
    object.ReleaseId();
    for (const auto& c : object._components) {
        Unregister(*c);
        c->ReleaseId();
    }
    for (const auto& child : object._children) ReleaseIds(*child);
}

void Engine::Free(SceneObject& object) {
    // Every Ref into the tree answers none before any destructor runs.
    ReleaseIds(object);
    // Holds the last ownership; the destructors run when this goes out of scope, after the tree
    // has been marked as changed.
    std::unique_ptr<SceneObject> dying = object.DetachFromParent();
    TreeChanged();
}

// Moves components to new indexes, so it belongs after the last phase, when no loop is walking the
// registry. Each stored index must be rewritten here, or Unregister would miss its slot and leave
// a dangling pointer behind.
void Engine::Compact() {
    std::erase(_components, nullptr);
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_registryIndex = i;
    std::erase_if(_startQueue, [](const Ref<Component>& r) { return !r; });
    _routines.Compact();
}

} // namespace pk
