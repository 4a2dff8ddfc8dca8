/*
 * Declares a stateless set of static calls to Firebase, which needs no receiver object because no
 * message comes back.
 */
#pragma once

#include "game/services/native/NativeTable.h"

#include <string_view>

// Firebase on the Java side; it sends nothing back.
class FirebaseSDK {
public:
    static constexpr std::string_view JavaClass = "com.wenlosoft.sdk.firebase.FirebaseSDK";

    static void Initialize();
    static void SetUserProperty(std::string_view name, std::string_view property);
    // eventValues is converted during the call and not kept.
    static void LogEvent(std::string_view eventName, const NativeTable* eventValues);
    static void LogCrashCustomKey(std::string_view key, std::string_view stack);
};
