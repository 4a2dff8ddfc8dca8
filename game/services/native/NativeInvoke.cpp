/*
 * Passes calls to Java methods, addressed by class and method name, to the current native bridge
 * and builds the JSON arguments they take. The CallAndroidFunc variants share one route through
 * Call and differ in the result kind they request and the answer field they read. Converting a
 * table and reading the installation id need no bridge; the id depends on the preference store
 * instead.
 */
#include "game/services/native/NativeInvoke.h"

#include "game/core/data/LocalStoreOperator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <cmath>
#include <cstdio>

namespace {
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

pk::NativeAnswer Call(std::string_view javaClass, std::string_view method, std::vector<pk::NativeArg> args,
                      pk::NativeResultKind kind) {
    pk::NativeBridge* bridge = pk::NativeBridge::Current();
    // Without a bridge the call is dropped silently, and the callers read their field from a
    // default NativeAnswer.
    if (!bridge) return {};
    return bridge->Call({std::string(javaClass), std::string(method), std::move(args), kind});
}

nlohmann::json ValueJson(const NativeValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, std::optional<double>>) {
                // An optional without a number must become null here, since dereferencing it empty
                // is undefined.
                return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
            } else {
                return nlohmann::json(v);
            }
        },
        value);
}
} // namespace

void NativeInvoke::Initialize() {}

void NativeInvoke::CallAndroidFunc(std::string_view javaClass, std::string_view method, std::vector<pk::NativeArg> args) {
    Call(javaClass, method, std::move(args), pk::NativeResultKind::None);
}

bool NativeInvoke::CallAndroidFuncBool(std::string_view javaClass, std::string_view method, std::vector<pk::NativeArg> args) {
    return Call(javaClass, method, std::move(args), pk::NativeResultKind::Boolean).boolean;
}

std::string NativeInvoke::CallAndroidFuncText(std::string_view javaClass, std::string_view method,
                                              std::vector<pk::NativeArg> args) {
    return Call(javaClass, method, std::move(args), pk::NativeResultKind::Text).text;
}

nlohmann::json NativeInvoke::ToJson(const NativeTable& dictionary) {
    nlohmann::json object = nlohmann::json::object();
    // nlohmann::json sorts object keys, so the table's insertion order is lost: "b" then "a" is
    // written as "a", "b".
    for (const auto& [key, value] : dictionary) object[key] = ValueJson(value);
    return object;
}

pk::NativeArg NativeInvoke::ConvertDictionaryToJsonObject(const NativeTable* dictionary) {
    if (!dictionary) return pk::NativeArg::Null();
    try {
        // Building the object accepts any bytes; it is dump that throws on invalid UTF-8. NaN and
        // infinities come out of dump as null.
        nlohmann::json object = ToJson(*dictionary);
        // The Java object is built from the writer's text; a text it cannot
        // write fails here, as the construction would.
        return pk::NativeArg::Object(nlohmann::json::parse(object.dump()));
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("ThinkingAnalytics: unexpected exception: ") + e.what());
        return pk::NativeArg::Null();
    }
}

std::string NativeInvoke::DeviceUniqueIdentifier() {
    std::string id = Store::GetString(InstallIdKey, "");
    // A missing and an empty stored id are treated alike: both get a new one.
    if (!id.empty()) return id;
    char text[33];
    // Four numbers of 8 hex digits fill 32 characters. Each pass ends with a terminator that the
    // next overwrites; the last, at index 32, needs the 33rd char.
    for (int i = 0; i < 4; ++i)
        std::snprintf(text + 8 * i, 9, "%08x", static_cast<unsigned>(pk::Random::UniqueNumber()));
    id = text;
    Store::SetString(InstallIdKey, id);
    return id;
}
