/*
 * Turns each Firebase call into one Java call through NativeInvoke, keeping no state and reading
 * no answer.
 */
#include "game/services/native/FirebaseSDK.h"

#include "game/services/native/NativeInvoke.h"

#include <string>

void FirebaseSDK::Initialize() { NativeInvoke::CallAndroidFunc(JavaClass, "initialize"); }

void FirebaseSDK::SetUserProperty(std::string_view name, std::string_view property) {
    NativeInvoke::CallAndroidFunc(JavaClass, "setUserProperty",
                                  {pk::NativeArg::Text(std::string(name)), pk::NativeArg::Text(std::string(property))});
}

// A null table, or one that cannot be written as JSON, does not stop the event: its name is sent
// with a null in place of the values.
void FirebaseSDK::LogEvent(std::string_view eventName, const NativeTable* eventValues) {
    NativeInvoke::CallAndroidFunc(JavaClass, "logEvent",
                                  {pk::NativeArg::Text(std::string(eventName)), NativeInvoke::ConvertDictionaryToJsonObject(eventValues)});
}

void FirebaseSDK::LogCrashCustomKey(std::string_view key, std::string_view stack) {
    NativeInvoke::CallAndroidFunc(JavaClass, "logCrash", {pk::NativeArg::Text(std::string(key)), pk::NativeArg::Text(std::string(stack))});
}
