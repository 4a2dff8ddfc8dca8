#pragma once

#include "game/core/timers/ActionEvent.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace Tolvane::Time {

// One list of delayed callbacks, kept in ascending due time. A callback fires
// on the first update whose real time is strictly later than its due time;
// among equal due times the one added last fires first. Ids are counted per
// list from 1, so 0 never names an entry.
//
// Cancelled nodes go to a spare stack that the lists of one service share,
// so steady use does not allocate.
class DelayCallBack {
public:
    using SparePool = std::list<ActionEvent>;

    explicit DelayCallBack(std::shared_ptr<SparePool> pool = std::make_shared<SparePool>());
    DelayCallBack(const DelayCallBack&) = delete;
    DelayCallBack& operator=(const DelayCallBack&) = delete;

    // Schedules callback `time` seconds from now (real time of the current
    // clock). Returns its id, or 0 after a logged failure (a due time that is
    // not a number would hold up the whole list, so it is refused).
    std::int32_t Add(double time, std::function<void()> callback);
    // The same, dropped without firing once owner has been destroyed.
    std::int32_t Add(double time, const pk::Ref<pk::EngineObject>& owner, std::function<void()> callback);
    // Cancels the entry with that id; nothing when none has it.
    void Remove(std::int32_t id);

    // Fires what is due at the current clock's real time, read once.
    void Update();
    // Fires what is due at `now`. Callbacks may add and cancel entries; an
    // entry added during the pass is not due before the next one. A callback
    // that throws has already been unlinked; the exception ends the pass.
    void Update(double now);

    std::size_t Count() const { return _actions.size(); }
    bool Empty() const { return _actions.empty(); }

private:
    std::int32_t Insert(double time, const pk::Ref<pk::EngineObject>* owner, std::function<void()>&& callback);

    std::list<ActionEvent> _actions;
    std::shared_ptr<SparePool> _pool;
    std::int32_t _counter = 0;
};

} // namespace Tolvane::Time
