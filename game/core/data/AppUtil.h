#pragma once

#include "game/core/timers/DelayCallBack.h"

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Tolvane::DataCenter::Utility {

// The storage layer's hold on the app: the persistent object "DelayCallBack"
// reports pause, focus and quit, and the layer keeps a delay list of its own
// on the timer service.
class AppUtil {
public:
    static constexpr std::string_view ObjectName = "DelayCallBack";
    using Token = std::uint64_t;

    class TaskBehaviour final : public pk::Component {
    protected:
        void OnApplicationPause(bool paused) override;
        void OnApplicationFocus(bool focused) override;
        void OnApplicationQuit() override;
    };

    // The component in the running engine, made when missing; nullptr when no
    // engine runs.
    static TaskBehaviour* Task();

    // The layer's delay list, made through the timer service on first use.
    static Time::DelayCallBack& DelayCallBack();
    static std::shared_ptr<Time::DelayCallBack> DelayCallBackShared();

    // Pause callbacks, called with the paused flag. They live here rather than
    // on the object so that they outlast it.
    static Token OnAppPause(std::function<void(bool)> callback);
    static void RemoveOnAppPause(Token token);
    static Token OnAppFocus(std::function<void(bool)> callback);
    static void RemoveOnAppFocus(Token token);
    static Token OnAppQuit(std::function<void()> callback);
    static void RemoveOnAppQuit(Token token);

private:
    struct Callback {
        Token token;
        std::function<void(bool)> call;
    };
    static void Dispatch(std::vector<Callback>& list, bool flag);

    static inline pk::Ref<TaskBehaviour> _task;
    static inline std::shared_ptr<Time::DelayCallBack> _delayCallBack;
    static inline pk::Ref<pk::Component> _delayCallBackOwner;
    static inline std::vector<Callback> _funcApplicationPause;
    static inline std::vector<Callback> _funcApplicationFocus;
    static inline std::vector<Callback> _funcApplicationQuit;  // called with false
    static inline Token _nextToken = 1;
};

} // namespace Tolvane::DataCenter::Utility
