#pragma once

#include "game/services/native/NativeTable.h"

#include <string>
#include <string_view>

// The main analytics service on the Java side; it sends nothing back.
class ThinkingAnalyticsSDK {
public:
    static constexpr std::string_view JavaClass = "com.wenlosoft.sdk.thinkingAnalytics.ThinkingAnalyticsSDK";

    // Starts with AppKey and ServerUrl, identifies the installation, then
    // starts the automatic tracking.
    static void Initialize();
    static void Identify(std::string_view distinctID);
    static void EnableAutoTrack();
    static void Track(std::string_view eventName);
    static void Track(std::string_view eventName, const NativeTable* properties);
    static void TimeEvent(std::string_view eventName);
    static void UserSet(const NativeTable* properties);
    static void UserSetOnce(const NativeTable* properties);
    static void UserAdd(const NativeTable* properties);
    static void UserAdd(const std::string& property, NativeValue value);
    static void SetSuperProperties(const NativeTable* properties);
    static void SetAccoundId(std::string_view accoundId);
};
