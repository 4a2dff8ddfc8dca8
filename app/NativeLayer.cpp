/*
 * Reads the simulation settings and stands up the simulated phone services on the engine,
 * publishing four of them through static current pointers that the rest of the game can reach.
 * ReadSettings runs first and reports bad input; the constructor then shares the settings out
 * among the services. The destructor withdraws the pointers before the members they refer to are
 * destroyed.
 */
#include "app/NativeLayer.h"

#include "game/core/config/ConfigManager.h"
#include "game/services/purchases/IAPManager.h"
#include "platform/device/Haptics.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/NativeBridge.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Resources.h"

namespace plonkit {

std::optional<pk::SimSettings> NativeLayer::ReadSettings(const std::filesystem::path& file, std::string& error) {
    const auto text = pk::ReadFileText(file);
    if (!text) {
        error = "cannot read the simulation file \"" + file.string() + "\"";
        return std::nullopt;
    }
    auto settings = pk::SimSettings::Parse(*text, error);
    // The store section is parsed here only as a check and the result dropped, because the
    // constructor has no way to report an error.
    if (settings && !pk::StoreSimSettings::Parse(settings->store, error)) settings.reset();
    if (!settings) error = file.string() + ": " + error;
    return settings;
}

NativeLayer::NativeLayer(pk::Engine& engine, const std::filesystem::path& dataFolder, pk::SimSettings settings) {
    std::string error;
    // This must come before the settings are moved into the Java side below, as must the
    // notification and haptics reads.
    auto storeSettings = pk::StoreSimSettings::Parse(settings.store, error);  // checked when the file was read
    _notifications = std::make_unique<pk::LocalNotifications>(dataFolder / "notifications" / "scheduled.json");
    if (settings.openedFromNotification) _notifications->SetOpened(pk::LocalNotifications::Opened{settings.openedFromNotification});
    pk::LocalNotifications::SetCurrent(_notifications.get());
    _haptics = std::make_unique<pk::Haptics>(settings.haptics);
    pk::Haptics::SetCurrent(_haptics.get());
    _java = std::make_unique<pk::SimulatedJavaSide>(std::move(settings), dataFolder / "analytics");
    _adScreen = pk::Ref<pk::SimulatedAdScreen>(pk::SimulatedAdScreen::Attach(engine, *_java));
    _bridge = std::make_unique<pk::NativeBridge>(_java.get(), dataFolder / "native" / "calls.jsonl");
    pk::NativeBridge::SetCurrent(_bridge.get());
    _bridge->Attach(engine);
    _store = std::make_unique<pk::SimulatedStore>(storeSettings.value_or(pk::StoreSimSettings{}),
                                                  dataFolder / "native" / "store.json",
                                                  [bridge = _bridge.get()](const nlohmann::ordered_json& line) {
                                                      // The callback holds a raw bridge pointer; _store is
                                                      // declared after _bridge, so it is destroyed first.
                                                      bridge->LogLine(line);
                                                  });
    _store->Attach(engine);
    pk::StoreService::SetCurrent(_store.get());
}

NativeLayer::~NativeLayer() {
    // Program destroys the engine's objects before this layer, so the screen may already be gone.
    if (pk::SimulatedAdScreen* screen = _adScreen.Get()) screen->Detach();
    pk::StoreService::SetCurrent(nullptr);
    pk::NativeBridge::SetCurrent(nullptr);
    pk::Haptics::SetCurrent(nullptr);
    pk::LocalNotifications::SetCurrent(nullptr);
}

// Prices are keyed by the product id that IAPManager derives from each row's id.
void NativeLayer::SetStorePrices() {
    // The store sells at the table's dollar prices unless the --sim file names others.
    for (const cfgStores& row : ConfigManager::cfgStores) _store->SetDefaultPrice(IAPManager::ProductId(row.id), row.usd);
}

} // namespace plonkit
