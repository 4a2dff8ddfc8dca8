/*
 * Creates the receiver under its object name, passes the argument of a "TrackATT" message to the
 * handler, and drops both receiver and handler on reset.
 */
#include "game/services/native/WenloUtils.h"

#include "game/services/native/NativeObjects.h"

void WenloUtils::Initialize() { _instance = NativeObjects::Create<WenloUtils>(ObjectName); }

void WenloUtils::ResetState() {
    _instance = {};
    Delegate.OnATTTrackDelegate = nullptr;
}

bool WenloUtils::OnNativeMessage(std::string_view method, const std::string& argument) {
    if (method != "TrackATT") return false;
    // The handler is copied before the call, so it may replace or clear the delegate while it
    // runs. Without one the message still counts as handled.
    if (auto handler = Delegate.OnATTTrackDelegate) handler(argument);
    return true;
}
