/*
 * Declares the Facebook wrapper: static calls go out to Java, while the single receiver instance
 * takes the messages coming back. The link between the two is the pair of static callback slots,
 * filled by a request and emptied by its answer or by ResetState.
 */
#pragma once

#include "game/services/native/AdRecords.h"
#include "game/services/native/NativeTable.h"
#include "platform/device/NativeBridge.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>

// Facebook on the Java side; login answers arrive at the persistent object "FacebookSDK".
class FacebookSDK final : public pk::NativeReceiver {
public:
    static constexpr std::string_view JavaClass = "com.wenlosoft.sdk.facebook.FacebookSDK";
    static constexpr std::string_view ObjectName = "FacebookSDK";

    using LoginFunc = std::function<void(const std::string&)>;
    using UserInfoFunc = std::function<void(const FBUserInfo&)>;

    static void Initialize();
    static void LogAppEvent(std::string_view eventName);
    static void LogAppEvent(std::string_view eventName, const NativeTable* properties);
    static void LogAppEvent(std::string_view eventName, double valueToSum, const NativeTable* properties);
    // The callback waits for "OnComplateLogin" / "OnGetUserInfo".
    static void Login(LoginFunc callfunc);
    static void getUserInfo(UserInfoFunc callfunc);
    // Answers directly from the Java call, with no callback involved.
    static std::string GetUserID();
    // Takes no callback: an "OnComplateLogin" that follows goes to whatever Login left waiting, or
    // is dropped.
    static void AutoLogin();
    static void Logout();

    // Forgets waiting callbacks without running them.
    static void ResetState();

    bool OnNativeMessage(std::string_view method, const std::string& argument) override;

    static inline pk::Ref<FacebookSDK> _instance;
    static inline LoginFunc OnComplateLoginDelegate;
    static inline UserInfoFunc OnComplateUserInfoDelegate;
};
