/*
 * Forwards the start, the customer id and events to the AppsFlyer Java class through NativeInvoke,
 * and hands that side's answers to one listener. Initialize makes the receiver object and keeps
 * the listener in static state; OnNativeMessage later picks the listener's method by the message
 * name. After ResetState, answers are still accepted but reach nobody until Initialize stores a
 * listener again.
 */
#include "game/services/native/AppsflyerSDK.h"

#include "game/services/native/NativeInvoke.h"
#include "game/services/native/NativeObjects.h"
#include "game/services/native/NativeSettings.h"

void AppsflyerSDK::Initialize(std::shared_ptr<AppsflyerConversionDelegate> conversionDelegate) {
    _instance = NativeObjects::Create<AppsflyerSDK>(ObjectName);
    // Receiver and listener are in place before the first Java call, because an answer that finds
    // no listener is dropped.
    _conversionDelegate = std::move(conversionDelegate);
    SetCustomerUserId(NativeInvoke::DeviceUniqueIdentifier());
    const auto setting = AppsflyerSetting::Load();
    // Without the settings asset the start still goes out, with an empty key.
    NativeInvoke::CallAndroidFunc(JavaClass, "initialize", {pk::NativeArg::Secret(setting ? setting->AppKey : std::string())});
}

void AppsflyerSDK::SendEvent(std::string_view eventName, const NativeTable* eventValues) {
    NativeInvoke::CallAndroidFunc(JavaClass, "sendEvent",
                                  {pk::NativeArg::Text(std::string(eventName)), NativeInvoke::ConvertDictionaryToJsonObject(eventValues)});
}

void AppsflyerSDK::SetCustomerUserId(std::string_view id) {
    NativeInvoke::CallAndroidFunc(JavaClass, "setCustomerUserId", {pk::NativeArg::Text(std::string(id))});
}

void AppsflyerSDK::ValidateAndSendInAppPurchase(std::string_view, std::string_view, std::string_view, std::string_view) {}

void AppsflyerSDK::ResetState() {
    _instance = {};
    _conversionDelegate.reset();
}

bool AppsflyerSDK::OnNativeMessage(std::string_view method, const std::string& argument) {
    const bool known = method == "OnConversionDataSuccess" || method == "OnConversionDataFail" ||
                       method == "OnAppOpenAttribution" || method == "OnAppOpenAttributionFailure";
    if (!known) return false;
    const auto delegate = _conversionDelegate;  // the listener may replace itself
    // A known message counts as handled even with no listener; false is kept for names this class
    // does not know.
    if (!delegate) return true;
    if (method == "OnConversionDataSuccess") delegate->OnConversionDataSuccess(argument);
    else if (method == "OnConversionDataFail") delegate->OnConversionDataFail(argument);
    else if (method == "OnAppOpenAttribution") delegate->OnAppOpenAttribution(argument);
    else delegate->OnAppOpenAttributionFailure(argument);
    return true;
}
