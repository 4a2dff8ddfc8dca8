/*
 * Sends Facebook logins, user info requests and app events to the Java class, and gives the two
 * asynchronous answers back to their callers. Login and getUserInfo each park a callback in a
 * static slot and return at once; OnNativeMessage takes the callback out when the matching message
 * arrives and runs it one time. Each slot holds a single callback, so a second request made before
 * the answer replaces the first caller's.
 */
#include "game/services/native/FacebookSDK.h"

#include "game/services/native/NativeInvoke.h"
#include "game/services/native/NativeObjects.h"
#include "platform/engine/Log.h"

void FacebookSDK::Initialize() {
    // The receiver has to exist before Java is started, as the login and user info answers are
    // addressed to it by name.
    _instance = NativeObjects::Create<FacebookSDK>(ObjectName);
    NativeInvoke::CallAndroidFunc(JavaClass, "initialize");
}

void FacebookSDK::LogAppEvent(std::string_view eventName) {
    NativeInvoke::CallAndroidFunc(JavaClass, "logAppEvent", {pk::NativeArg::Text(std::string(eventName))});
}

void FacebookSDK::LogAppEvent(std::string_view eventName, const NativeTable* properties) {
    NativeInvoke::CallAndroidFunc(JavaClass, "logAppEvent",
                                  {pk::NativeArg::Text(std::string(eventName)), NativeInvoke::ConvertDictionaryToJsonObject(properties)});
}

void FacebookSDK::LogAppEvent(std::string_view eventName, double valueToSum, const NativeTable* properties) {
    NativeInvoke::CallAndroidFunc(JavaClass, "logAppEvent",
                                  {pk::NativeArg::Text(std::string(eventName)), pk::NativeArg::Number(valueToSum),
                                   NativeInvoke::ConvertDictionaryToJsonObject(properties)});
}

void FacebookSDK::Login(LoginFunc callfunc) {
    // Stored before the call goes out, so that an answer delivered during the call already finds
    // its callback.
    OnComplateLoginDelegate = std::move(callfunc);
    NativeInvoke::CallAndroidFunc(JavaClass, "login");
}

void FacebookSDK::getUserInfo(UserInfoFunc callfunc) {
    OnComplateUserInfoDelegate = std::move(callfunc);
    NativeInvoke::CallAndroidFunc(JavaClass, "getUserInfo");
}

std::string FacebookSDK::GetUserID() { return NativeInvoke::CallAndroidFuncText(JavaClass, "getUserID"); }
void FacebookSDK::AutoLogin() { NativeInvoke::CallAndroidFunc(JavaClass, "autoLogin"); }
void FacebookSDK::Logout() { NativeInvoke::CallAndroidFunc(JavaClass, "logout"); }

void FacebookSDK::ResetState() {
    _instance = {};
    OnComplateLoginDelegate = nullptr;
    OnComplateUserInfoDelegate = nullptr;
}

bool FacebookSDK::OnNativeMessage(std::string_view method, const std::string& argument) {
    if (method == "OnComplateLogin") {
        if (!OnComplateLoginDelegate) return true;
        auto callback = std::move(OnComplateLoginDelegate);
        // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly.
        // This happens before the callback runs: if the callback calls Login again, the new
        // callback stays in the slot instead of being wiped afterwards.
        OnComplateLoginDelegate = nullptr;
        callback(argument);
        return true;
    }
    if (method == "OnGetUserInfo") {
        if (!OnComplateUserInfoDelegate) return true;
        FBUserInfo info;
        try {
            // Parsed before the slot is touched, so a failed parse leaves the callback where it
            // was.
            info = FBUserInfo::Parse(argument);
        } catch (const std::exception& e) {
            // The request stays waiting for a readable answer.
            pk::Log::Error(std::string("FacebookSDK: unreadable user info: ") + e.what());
            return true;
        }
        auto callback = std::move(OnComplateUserInfoDelegate);
        OnComplateUserInfoDelegate = nullptr;
        callback(info);
        return true;
    }
    return false;
}
