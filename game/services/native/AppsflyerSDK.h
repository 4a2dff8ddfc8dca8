#pragma once

#include "game/services/native/AFInAppEvents.h"
#include "game/services/native/NativeTable.h"
#include "platform/device/NativeBridge.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>

// What AppsFlyer answers about the install and app opens.
class AppsflyerConversionDelegate {
public:
    virtual ~AppsflyerConversionDelegate() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

// AppsFlyer on the Java side; its answers arrive at the persistent object "AppsflyerSDK".
class AppsflyerSDK final : public pk::NativeReceiver {
public:
    static constexpr std::string_view JavaClass = "com.wenlosoft.sdk.appsflyer.AppsflyerSDK";
    static constexpr std::string_view ObjectName = "AppsflyerSDK";

    // The installation's id as the customer id, then the start with AppKey.
    static void Initialize(std::shared_ptr<AppsflyerConversionDelegate> conversionDelegate);
    // eventValues may be missing: the Java side then receives null.
    static void SendEvent(std::string_view eventName, const NativeTable* eventValues);
    static void SetCustomerUserId(std::string_view id);
    // Purchase validation is not done through this layer.
    static void ValidateAndSendInAppPurchase(std::string_view productIdentifier, std::string_view price,
                                             std::string_view currency, std::string_view transactionId);

    static void ResetState();

    bool OnNativeMessage(std::string_view method, const std::string& argument) override;

    static inline pk::Ref<AppsflyerSDK> _instance;
    static inline std::shared_ptr<AppsflyerConversionDelegate> _conversionDelegate;
};
