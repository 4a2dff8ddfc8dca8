#pragma once

#include "game/services/native/NativeTable.h"
#include "platform/device/NativeBridge.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

// The calling convention of every wrapper: the named instance method on the
// singleton the Java class's "getInstance" returns, through the current bridge.
namespace NativeInvoke {

// Nothing to set up on this side; kept for the start-up code that may call it.
void Initialize();

void CallAndroidFunc(std::string_view javaClass, std::string_view method, std::vector<pk::NativeArg> args = {});
bool CallAndroidFuncBool(std::string_view javaClass, std::string_view method, std::vector<pk::NativeArg> args = {});
std::string CallAndroidFuncText(std::string_view javaClass, std::string_view method, std::vector<pk::NativeArg> args = {});

// The table as a Java JSON object: numbers as numbers, booleans as booleans,
// texts as strings, a missing value as null. No table gives null. A table the
// JSON writer cannot write (a text that is not UTF-8) is logged as
// "ThinkingAnalytics: unexpected exception: ..." and passed as null; this
// never throws.
pk::NativeArg ConvertDictionaryToJsonObject(const NativeTable* dictionary);
// The same object as JSON; throws what the writer throws.
nlohmann::json ToJson(const NativeTable& dictionary);

// The identifier the SDKs know this installation by: a random id made on the
// first launch and kept in the preference store (never the hardware's id).
std::string DeviceUniqueIdentifier();
inline constexpr std::string_view InstallIdKey = "Device.InstallId";

} // namespace NativeInvoke
