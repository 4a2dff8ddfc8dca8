/*
 * Passes analytics events, user properties and identity to the Java class, holding no state on
 * this side. Initialize sends its calls in a fixed order: the start with its settings, the
 * installation id, then automatic tracking. Property tables are turned into JSON before each call,
 * so the caller may change or free them once the method returns.
 */
#include "game/services/native/ThinkingAnalyticsSDK.h"

#include "game/services/native/NativeInvoke.h"
#include "game/services/native/NativeSettings.h"

namespace {
// Shared by the methods whose single argument is a table; a null or unwritable table arrives in
// Java as null.
void CallWithObject(std::string_view method, const NativeTable* properties) {
    NativeInvoke::CallAndroidFunc(ThinkingAnalyticsSDK::JavaClass, method, {NativeInvoke::ConvertDictionaryToJsonObject(properties)});
}
} // namespace

void ThinkingAnalyticsSDK::Initialize() {
    const auto setting = ThinkingAnalyticsSetting::Load();
    // A missing settings asset does not stop the start: both texts are then sent empty, and the
    // later steps still run.
    NativeInvoke::CallAndroidFunc(JavaClass, "initialize",
                                  {pk::NativeArg::Secret(setting ? setting->AppKey : std::string()),
                                   pk::NativeArg::Secret(setting ? setting->ServerUrl : std::string())});
    // The same stored id that AppsFlyer gets as its customer id, so both services know the
    // installation by one value.
    Identify(NativeInvoke::DeviceUniqueIdentifier());
    EnableAutoTrack();
}

void ThinkingAnalyticsSDK::Identify(std::string_view distinctID) {
    NativeInvoke::CallAndroidFunc(JavaClass, "identify", {pk::NativeArg::Text(std::string(distinctID))});
}

void ThinkingAnalyticsSDK::EnableAutoTrack() { NativeInvoke::CallAndroidFunc(JavaClass, "enableAutoTrack"); }

// Sends one argument, whereas the overload with properties sends two even when its table is null.
void ThinkingAnalyticsSDK::Track(std::string_view eventName) {
    NativeInvoke::CallAndroidFunc(JavaClass, "track", {pk::NativeArg::Text(std::string(eventName))});
}

void ThinkingAnalyticsSDK::Track(std::string_view eventName, const NativeTable* properties) {
    NativeInvoke::CallAndroidFunc(JavaClass, "track",
                                  {pk::NativeArg::Text(std::string(eventName)), NativeInvoke::ConvertDictionaryToJsonObject(properties)});
}

void ThinkingAnalyticsSDK::TimeEvent(std::string_view eventName) {
    NativeInvoke::CallAndroidFunc(JavaClass, "timeEvent", {pk::NativeArg::Text(std::string(eventName))});
}

void ThinkingAnalyticsSDK::UserSet(const NativeTable* properties) { CallWithObject("userSet", properties); }
void ThinkingAnalyticsSDK::UserSetOnce(const NativeTable* properties) { CallWithObject("userSetOnce", properties); }
void ThinkingAnalyticsSDK::UserAdd(const NativeTable* properties) { CallWithObject("userAdd", properties); }

// Wraps the pair in a one-entry table: property "coins" with value 5 is sent as {"coins":5}. The
// local table may be passed by address because it is converted before the call returns.
void ThinkingAnalyticsSDK::UserAdd(const std::string& property, NativeValue value) {
    NativeTable pair;
    pair.Set(property, std::move(value));
    CallWithObject("userAdd", &pair);
}

void ThinkingAnalyticsSDK::SetSuperProperties(const NativeTable* properties) { CallWithObject("setSuperProperties", properties); }

void ThinkingAnalyticsSDK::SetAccoundId(std::string_view accoundId) {
    NativeInvoke::CallAndroidFunc(JavaClass, "setAccoundId", {pk::NativeArg::Text(std::string(accoundId))});
}
