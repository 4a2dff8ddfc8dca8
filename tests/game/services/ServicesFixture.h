#pragma once

#include "tests/game/ForgetRecords.h"
#include "tests/game/ui/frame/scene/FrameFixture.h"
#include "tests/platform/device/DeviceFixture.h"

#include "game/core/config/ads_const.h"
#include "game/core/config/userLevel_const.h"
#include "game/core/data/DataManager.h"
#include "game/player/DB.h"
#include "game/player/Track.h"
#include "game/player/User.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/native/AdvertisingProxy.h"
#include "game/services/native/AppsflyerSDK.h"
#include "game/services/native/FacebookSDK.h"
#include "game/services/native/WenloUtils.h"
#include "platform/device/SimulatedJavaSide.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The game's frame (FrameFixture) with fresh player records, the simulated
// Java side behind a current bridge writing into a folder of the test's own,
// and every service's static state cleared before and after.
class ServicesFixture : public FrameFixture {
protected:
    ServicesFixture() {
        ResetServices();
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        DB::Init(manager);
        settings.consent.reset();
        settings.conversion = "none";
    }
    ~ServicesFixture() override {
        ResetServices();
        pk::NativeBridge::SetCurrent(nullptr);
        bridge.reset();
        ForgetRecords();
        std::filesystem::remove_all(folder);
    }

    // Starts the Java side with the settings as they are now.
    void StartJava() {
        java = std::make_unique<pk::SimulatedJavaSide>(settings, folder / "analytics");
        bridge = std::make_unique<pk::NativeBridge>(java.get(), folder / "native" / "calls.jsonl");
        pk::NativeBridge::SetCurrent(bridge.get());
        bridge->Attach(engine);
    }

    std::vector<nlohmann::json> Lines(const std::string& service) const {
        return JsonLinesOf(folder / "analytics" / (service + ".jsonl"));
    }
    std::vector<nlohmann::json> Calls() const { return JsonLinesOf(folder / "native" / "calls.jsonl"); }
    // The events a service received, in order (user-property calls left out).
    std::vector<std::string> Events(const std::string& service) const {
        std::vector<std::string> names;
        for (const auto& line : Lines(service))
            if (line["event"].is_string() && line["call"] != "timeEvent") names.push_back(line["event"].get<std::string>());
        return names;
    }
    // The last line of a service for an event name; null when none.
    nlohmann::json Last(const std::string& service, const std::string& event) const {
        const auto lines = Lines(service);
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if ((*it)["event"] == event && (*it)["call"] != "timeEvent") return *it;
        return nullptr;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    static void ResetServices() {
        AdManager::Dispose();
        LogEvent::Dispose();
        AdvertisingProxy::ResetState();
        AppsflyerSDK::ResetState();
        FacebookSDK::ResetState();
        WenloUtils::ResetState();
        ads_const::BannerUnlockLevel = 0;
        ads_const::InterstitialUnlockLevel = 0;
        ads_const::InterstitialIntervalTime = 0;
        ads_const::ShowIntervalLevel.clear();
        userLevel_const::LevelUpInterstitialCD = 0;
    }

    std::filesystem::path folder = TestFolder();
    Tolvane::DataCenter::DataManager manager;
    pk::SimSettings settings;
    std::unique_ptr<pk::SimulatedJavaSide> java;
    std::unique_ptr<pk::NativeBridge> bridge;
};
