/*
 * Keeps callbacks in a list sorted by due time, so a pass looks only at the front and stops at the
 * first entry not yet due. Both Add forms go through Insert, which finds the place by a linear
 * scan and reuses a spare node when there is one. Remove hands its node to that spare list for a
 * later Insert, here or in another list on the same pool.
 */
#include "game/core/timers/DelayCallBack.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace Tolvane::Time {

DelayCallBack::DelayCallBack(std::shared_ptr<SparePool> pool) : _pool(pool ? std::move(pool) : std::make_shared<SparePool>()) {}

std::int32_t DelayCallBack::Add(double time, std::function<void()> callback) {
    return Insert(time, nullptr, std::move(callback));
}

std::int32_t DelayCallBack::Add(double time, const pk::Ref<pk::EngineObject>& owner, std::function<void()> callback) {
    return Insert(time, &owner, std::move(callback));
}

std::int32_t DelayCallBack::Insert(double time, const pk::Ref<pk::EngineObject>* owner,
                                   std::function<void()>&& callback) {
    try {
        if (std::isnan(time)) {
            pk::Log::Error("DelayCallBack.Add: the delay is not a number");
            return 0;
        }
        const double due = pk::Clock::Current().RealtimeSinceStartup() + time;
        // Stops at the first entry that is not earlier than due: with entries at 5, 7 and 7, a new
        // 7 goes in before both.
        auto pos = _actions.begin();
        while (pos != _actions.end() && due > pos->TimeStamp) ++pos;

        std::list<ActionEvent>::iterator node;
        if (_pool->empty()) {
            node = _actions.emplace(pos);
        } else {
            // Splicing relinks the spare node in front of pos and leaves pos valid, so the element
            // just before pos is the reused one.
            _actions.splice(pos, *_pool, _pool->begin());
            node = std::prev(pos);
        }
        node->ID = ++_counter;
        node->TimeStamp = due;
        node->Handler = std::move(callback);
        node->HasOwner = owner != nullptr;
        node->Owner = owner ? *owner : pk::Ref<pk::EngineObject>{};
        return node->ID;
    } catch (const std::exception& e) {
        pk::Log::Error(e.what());
        return 0;
    }
}

void DelayCallBack::Remove(std::int32_t id) {
    for (auto it = _actions.begin(); it != _actions.end(); ++it) {
        if (it->ID != id) continue;
        // The spare node must not keep the callback's captures alive.
        it->Handler = nullptr;
        it->Owner = nullptr;
        it->HasOwner = false;
        // From here on the iterator belongs to the spare list, so the walk over _actions must not
        // go on from it.
        _pool->splice(_pool->begin(), _actions, it);
        return;
    }
}

void DelayCallBack::Update() {
    if (_actions.empty()) return;
    Update(pk::Clock::Current().RealtimeSinceStartup());
}

void DelayCallBack::Update(double now) {
    while (!_actions.empty() && now > _actions.front().TimeStamp) {
        // Unlinked before it runs, so the callback may cancel or add freely.
        std::list<ActionEvent> fired;
        fired.splice(fired.begin(), _actions, _actions.begin());
        fired.front().Invoke();
    }
}

} // namespace Tolvane::Time
