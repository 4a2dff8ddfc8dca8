/*
 * Routes messages sent to a named native object into one shared std::function slot. The slot and
 * the receiver are both static, so a handler can be set without an instance and before Initialize
 * runs.
 */
#pragma once

#include "platform/device/NativeBridge.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class WenloUtilsDelegate {
public:
    std::function<void(const std::string&)> OnATTTrackDelegate;
};

// The receiver of the tracking-consent answer on the persistent object "WenloUtils".
class WenloUtils final : public pk::NativeReceiver {
public:
    static constexpr std::string_view ObjectName = "WenloUtils";

    static void Initialize();
    static void ResetState();

    bool OnNativeMessage(std::string_view method, const std::string& argument) override;

    static inline WenloUtilsDelegate Delegate;
    static inline pk::Ref<WenloUtils> _instance;
};
