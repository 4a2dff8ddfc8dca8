#pragma once

#include "game/core/timers/DelayCallBack.h"

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Tolvane::Time {

// The real-time timer service: one-shot callbacks after a delay in real
// seconds since start-up, not scaled and counting through pauses. Its lists
// are driven by a per-frame component on the persistent object "TimeManager",
// made on first use in the running engine.
class TimeManager {
public:
    static constexpr std::string_view ObjectName = "TimeManager";

    class TimeBehaviour final : public pk::Component {
    public:
        std::int32_t SetupInvokeInternal(double time, std::function<void()> callback);
        std::int32_t SetupInvokeInternal(double time, const pk::Ref<pk::EngineObject>& owner,
                                         std::function<void()> callback);
        void CancelInvokeInternal(std::int32_t id);
        // A further list, updated after every list made before it.
        std::shared_ptr<DelayCallBack> NewDelayCallback();
        DelayCallBack& Default() { return *_delayCallBack; }

    protected:
        void Awake() override;
        void Update() override;

    private:
        std::shared_ptr<DelayCallBack::SparePool> _pool;
        std::vector<std::shared_ptr<DelayCallBack>> _cache;  // in creation order
        std::shared_ptr<DelayCallBack> _delayCallBack;       // the first list
    };

    // Schedules callback on the default list; the id, counted from 1, or 0
    // after a logged failure.
    static std::int32_t SetupInvoke(double time, std::function<void()> callback);
    // Dropped without firing once owner is destroyed.
    static std::int32_t SetupInvoke(double time, const pk::Ref<pk::EngineObject>& owner,
                                    std::function<void()> callback);
    // Nothing when no entry of the default list has the id.
    static void CancelInvoke(std::int32_t id);
    static std::shared_ptr<DelayCallBack> NewDelayCallback();

    // The component of the running engine, made when missing. Without a
    // running engine this is a programming error (std::logic_error).
    static TimeBehaviour& Behaviour();

private:
    static inline pk::Ref<TimeBehaviour> _timeBehaviour;
};

} // namespace Tolvane::Time
