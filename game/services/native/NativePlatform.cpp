#include "game/services/native/NativePlatform.h"

#include "game/services/native/NativeInvoke.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace NativePlatform {

// The helper instance comes from the class's "getInstance" on every call
// through the bridge, so a failed attempt is simply tried again next time.
std::string AndroidAgent::GetCountryCode() { return NativeInvoke::CallAndroidFuncText(JavaClass, "GetCountryCode"); }
void AndroidAgent::Quit() { NativeInvoke::CallAndroidFunc(JavaClass, "Quit"); }

void Helper::Init() {
    if (instance) return;
    pk::Engine& engine = pk::Engine::Current();
    pk::SceneObject& object = engine.CreateObject(std::string(ObjectName));
    instance = pk::Ref<Helper>(object.AddComponent<Helper>());
    platform = std::make_unique<AndroidAgent>();
}

void Helper::Constructor() {
    // Kept for the whole run: the component's wake puts its object under the
    // persistent singleton root.
    if (!instance) instance = pk::Ref<Helper>(this);
}

std::string Helper::GetCountryCode() {
    if (!platform) {
        pk::Log::Error("NativePlatform: GetCountryCode before Helper.Init");
        return {};
    }
    return platform->GetCountryCode();
}

void Helper::Quit() {
    if (!platform) {
        pk::Log::Error("NativePlatform: Quit before Helper.Init");
        return;
    }
    platform->Quit();
}

void Helper::CallBack(std::string_view) {}

} // namespace NativePlatform
