#pragma once

#include "platform/device/SimulatedAdScreen.h"
#include "platform/device/SimulatedJavaSide.h"
#include "platform/device/SimulatedStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pk {
class Engine;
class Haptics;
class LocalNotifications;
class NativeBridge;
} // namespace pk

namespace plonkit {

// The phone's Java side as this machine has it: the simulated SDK layer
// behind the native bridge, its call log in <data>/native/calls.jsonl and
// the analytics services' lines in <data>/analytics/, the simulated store
// (its ledger in <data>/native/store.json, its lines in the same call log) and
// the notification scheduler (what it holds in <data>/notifications/scheduled.json)
// and the phone's own screen while an ad plays.
// The loading screen starts the services on it.
class NativeLayer {
public:
    // Reads the --sim file; nothing, with the problem in error, when it cannot be used.
    static std::optional<pk::SimSettings> ReadSettings(const std::filesystem::path& file, std::string& error);

    NativeLayer(pk::Engine& engine, const std::filesystem::path& dataFolder, pk::SimSettings settings);
    ~NativeLayer();
    NativeLayer(const NativeLayer&) = delete;
    NativeLayer& operator=(const NativeLayer&) = delete;

    // The store's prices from the product table; once the tables are read,
    // before the purchase service starts.
    void SetStorePrices();

    pk::SimulatedJavaSide& JavaSide() { return *_java; }
    pk::SimulatedStore& Store() { return *_store; }

private:
    std::unique_ptr<pk::SimulatedJavaSide> _java;
    pk::Ref<pk::SimulatedAdScreen> _adScreen;
    std::unique_ptr<pk::NativeBridge> _bridge;
    std::unique_ptr<pk::Haptics> _haptics;
    std::unique_ptr<pk::SimulatedStore> _store;
    std::unique_ptr<pk::LocalNotifications> _notifications;
};

} // namespace plonkit
