/*
 * Drives delay lists from the per-frame Update of one engine component. The static calls reach
 * that component through Behaviour, which returns the live one or builds a persistent object for
 * it, while CancelInvoke only looks, since with no component there is nothing to cancel.
 * SetupInvoke and CancelInvoke work on the default list made in Awake; NewDelayCallback adds
 * separate lists to the same update loop.
 */
#include "game/core/timers/TimeManager.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace Tolvane::Time {

void TimeManager::TimeBehaviour::Awake() {
    // The pool must exist before the first list: a list given a null pool makes a private one, and
    // its cancelled nodes would not be shared.
    _pool = std::make_shared<DelayCallBack::SparePool>();
    _cache.clear();
    _delayCallBack = NewDelayCallback();
}

std::shared_ptr<DelayCallBack> TimeManager::TimeBehaviour::NewDelayCallback() {
    auto list = std::make_shared<DelayCallBack>(_pool);
    _cache.push_back(list);
    return list;
}

std::int32_t TimeManager::TimeBehaviour::SetupInvokeInternal(double time, std::function<void()> callback) {
    return _delayCallBack->Add(time, std::move(callback));
}

std::int32_t TimeManager::TimeBehaviour::SetupInvokeInternal(double time, const pk::Ref<pk::EngineObject>& owner,
                                                             std::function<void()> callback) {
    return _delayCallBack->Add(time, owner, std::move(callback));
}

void TimeManager::TimeBehaviour::CancelInvokeInternal(std::int32_t id) { _delayCallBack->Remove(id); }

void TimeManager::TimeBehaviour::Update() {
    // A failing callback ends this frame's pass; what is still due fires in
    // the next frame. The game goes on.
    try {
        // Goes by index and checks the size on each turn because a callback may call
        // NewDelayCallback, which can reallocate _cache. A list added that way is still updated in
        // this pass.
        for (std::size_t i = 0; i < _cache.size(); ++i) {
            const std::shared_ptr<DelayCallBack> list = _cache[i];
            list->Update();
        }
    } catch (const std::exception& e) {
        pk::Log::Error(e.what());
    } catch (...) {
        pk::Log::Error("TimeManager: a delayed callback failed");
    }
}

TimeManager::TimeBehaviour& TimeManager::Behaviour() {
    // When the Ref no longer yields a component, the one built below starts with a new default
    // list, whose ids count from 1 again.
    if (TimeBehaviour* live = _timeBehaviour.Get()) return *live;
    if (!pk::Engine::HasCurrent()) throw std::logic_error("TimeManager: no engine is running");
    pk::Engine& engine = pk::Engine::Current();
    pk::SceneObject& object = engine.CreateObject(std::string(ObjectName));
    engine.DontDestroyOnLoad(object);
    TimeBehaviour& behaviour = object.AddComponent<TimeBehaviour>();
    _timeBehaviour = pk::Ref<TimeBehaviour>(behaviour);
    return behaviour;
}

std::int32_t TimeManager::SetupInvoke(double time, std::function<void()> callback) {
    try {
        // Behaviour throws when no engine is running; the catch turns that into a log entry and
        // the id 0.
        return Behaviour().SetupInvokeInternal(time, std::move(callback));
    } catch (const std::exception& e) {
        pk::Log::Error(e.what());
        return 0;
    }
}

std::int32_t TimeManager::SetupInvoke(double time, const pk::Ref<pk::EngineObject>& owner,
                                      std::function<void()> callback) {
    try {
        return Behaviour().SetupInvokeInternal(time, owner, std::move(callback));
    } catch (const std::exception& e) {
        pk::Log::Error(e.what());
        return 0;
    }
}

void TimeManager::CancelInvoke(std::int32_t id) {
    if (TimeBehaviour* live = _timeBehaviour.Get()) live->CancelInvokeInternal(id);
}

// Unlike SetupInvoke this lets Behaviour's exception through. Ids from the returned list belong to
// it alone and are cancelled with its own Remove, not with CancelInvoke.
std::shared_ptr<DelayCallBack> TimeManager::NewDelayCallback() { return Behaviour().NewDelayCallback(); }

} // namespace Tolvane::Time
