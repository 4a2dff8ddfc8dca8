/*
 * Takes the install source out of AppsFlyer's conversion JSON and stores it as a user property, on
 * a first launch that names a source.
 */
#include "game/services/analytics/SDKAppsFlyerDelegate.h"

#include "game/services/analytics/LogEvent.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

void SDKAppsFlyerDelegate::OnConversionDataSuccess(const std::string& conversionData) {
    if (conversionData.empty()) return;
    // With exceptions turned off, broken JSON yields a discarded value, which the object check
    // below rejects.
    const auto data = nlohmann::json::parse(conversionData, nullptr, false);
    if (!data.is_object()) {
        pk::Log::Error("AppsFlyer conversion data is not a JSON object; dropped");
        return;
    }
    auto first = data.find("is_first_launch");
    auto source = data.find("media_source");
    if (first == data.end() || source == data.end()) return;
    // Only a boolean true counts: a text "true" is not one.
    if (!(first->is_boolean() && first->get<bool>())) return;
    auto event = LogEvent::I().Track("");
    // Text is unwrapped to a plain string; another kind, such as null, is passed on as JSON.
    if (source->is_string())
        event.Add("Source", source->get<std::string>());
    else
        event.Add("Source", *source);
    event.UserSet();
}
