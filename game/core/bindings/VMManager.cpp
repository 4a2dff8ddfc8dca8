/*
 * Builds the prefixed keys of the registry and keeps its value sources.
 */
#include "game/core/bindings/VMManager.h"

// Each call overwrites the one shared buffer, so use the returned reference before calling again:
// "gold" gives "VM:gold".
const std::string& VMManager::Key(std::string_view key) {
    _stringBuilder.assign("VM:");
    _stringBuilder.append(key);
    return _stringBuilder;
}

void VMManager::SetSource(std::string_view key, Source source) { methods_get[Key(key)] = std::move(source); }

void VMManager::RemoveSource(std::string_view key) {
    const auto it = methods_get.find(Key(key));
    if (it != methods_get.end()) methods_get.erase(it);
}

std::size_t VMManager::ListenerCount(std::string_view key) {
    const auto it = methods.find(Key(key));
    return it == methods.end() ? 0 : it->second.size();
}

void VMManager::Reset() {
    methods.clear();
    methods_get.clear();
    methods_set.clear();
}
