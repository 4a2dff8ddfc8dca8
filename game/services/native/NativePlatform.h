#pragma once

#include "game/core/patterns/SceneSingletonRoot.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>

// The native app's own helper, outside the SDKs: the device's country and
// quitting the app.
namespace NativePlatform {

class IHelper {
public:
    virtual ~IHelper() = default;
    virtual std::string GetCountryCode() = 0;
    virtual void Quit() = 0;
};

// The helper on the Java class of the native app.
class AndroidAgent final : public IHelper {
public:
    static constexpr std::string_view JavaClass = "com.native_platform.bridge.HelperAndroidBridge";

    std::string GetCountryCode() override;
    void Quit() override;
};

class Helper final : public SceneSingletonRoot<Helper> {
public:
    static constexpr std::string_view ObjectName = "PlatformHelper";

    // Makes the persistent "PlatformHelper" object once; later calls do nothing.
    static void Init();
    static std::string GetCountryCode();
    static void Quit();
    void CallBack(std::string_view param);

    static inline std::unique_ptr<IHelper> platform;
    static inline pk::Ref<Helper> instance;

protected:
    void Constructor() override;
};

class NativePlatformMgr {
public:
    static void Init() { Helper::Init(); }
};

} // namespace NativePlatform
