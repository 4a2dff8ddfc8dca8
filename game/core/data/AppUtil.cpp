/*
 * Connects the storage layer to application events and to a delay list. A component on a
 * persistent scene object receives pause, focus and quit and passes them to callback lists held in
 * static members, so registrations survive the loss of that object. Registering a callback or
 * asking for the delay list first makes sure the object exists.
 */
#include "game/core/data/AppUtil.h"

#include "game/core/timers/TimeManager.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <string>

namespace Tolvane::DataCenter::Utility {

void AppUtil::TaskBehaviour::OnApplicationPause(bool paused) { Dispatch(_funcApplicationPause, paused); }

void AppUtil::TaskBehaviour::OnApplicationFocus(bool focused) { Dispatch(_funcApplicationFocus, focused); }

void AppUtil::TaskBehaviour::OnApplicationQuit() { Dispatch(_funcApplicationQuit, false); }

AppUtil::TaskBehaviour* AppUtil::Task() {
    if (TaskBehaviour* live = _task.Get()) return live;
    // Without an engine there is nowhere to put the object. Callers that register callbacks ignore
    // the nullptr, and their entry waits in the static list until a later call creates the
    // component.
    if (!pk::Engine::HasCurrent()) return nullptr;
    pk::Engine& engine = pk::Engine::Current();
    pk::SceneObject& object = engine.CreateObject(std::string(ObjectName));
    engine.DontDestroyOnLoad(object);
    TaskBehaviour& task = object.AddComponent<TaskBehaviour>();
    _task = pk::Ref<TaskBehaviour>(task);
    return &task;
}

std::shared_ptr<Time::DelayCallBack> AppUtil::DelayCallBackShared() {
    Task();
    // The list belongs to the timer service of the running engine; a new
    // engine gets a new list.
    Time::TimeManager::TimeBehaviour& timers = Time::TimeManager::Behaviour();
    // Comparing the owner as well as the pointer matters because the shared pointer keeps an old
    // list alive after its timer service has been replaced.
    if (!_delayCallBack || _delayCallBackOwner != pk::Ref<pk::Component>(timers)) {
        _delayCallBack = timers.NewDelayCallback();
        _delayCallBackOwner = pk::Ref<pk::Component>(timers);
    }
    return _delayCallBack;
}

// The reference stays valid only while the list is held; take the shared pointer to keep a list
// across a change of engine.
Time::DelayCallBack& AppUtil::DelayCallBack() { return *DelayCallBackShared(); }

AppUtil::Token AppUtil::OnAppPause(std::function<void(bool)> callback) {
    Task();
    const Token token = _nextToken++;
    _funcApplicationPause.push_back({token, std::move(callback)});
    return token;
}

void AppUtil::RemoveOnAppPause(Token token) {
    std::erase_if(_funcApplicationPause, [token](const Callback& c) { return c.token == token; });
}

AppUtil::Token AppUtil::OnAppFocus(std::function<void(bool)> callback) {
    Task();
    const Token token = _nextToken++;
    _funcApplicationFocus.push_back({token, std::move(callback)});
    return token;
}

void AppUtil::RemoveOnAppFocus(Token token) {
    std::erase_if(_funcApplicationFocus, [token](const Callback& c) { return c.token == token; });
}

AppUtil::Token AppUtil::OnAppQuit(std::function<void()> callback) {
    Task();
    const Token token = _nextToken++;
    // An empty callback still uses up a token but adds no entry, so removing that token later does
    // nothing.
    if (callback) _funcApplicationQuit.push_back({token, [call = std::move(callback)](bool) { call(); }});
    return token;
}

void AppUtil::RemoveOnAppQuit(Token token) {
    std::erase_if(_funcApplicationQuit, [token](const Callback& c) { return c.token == token; });
}

void AppUtil::Dispatch(std::vector<Callback>& list, bool flag) {
    // A copy, so callbacks may add or remove others while it runs.
    const std::vector<Callback> current = list;
    // Because the copy is walked, a callback removed during this pass is still called once more,
    // and one added waits for the next event.
    for (const Callback& c : current)
        if (c.call) c.call(flag);
}

} // namespace Tolvane::DataCenter::Utility
