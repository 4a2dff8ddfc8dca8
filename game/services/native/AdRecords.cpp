/*
 * Turns JSON messages into plain records. A Parse method first makes sure the text is an object,
 * then copies the known members one by one into a record that starts with its defaults; unknown
 * members are ignored. Failures surface as std::runtime_error with the record's name in the text,
 * so a caller can log what was wrong.
 */
#include "game/services/native/AdRecords.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

nlohmann::json Object(std::string_view json, const char* record) {
    // Parsing does not throw here: broken text gives a discarded value, which fails the object
    // test and so takes the same error path as an array or a bare number.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) throw std::runtime_error(std::string(record) + ": not a JSON object");
    return j;
}

// Absent or null members keep their defaults; a member of another kind is an error.
void Text(const nlohmann::json& j, const char* key, std::string& out, const char* record) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) throw std::runtime_error(std::string(record) + ": " + key + " is not a text");
    out = it->get<std::string>();
}

void Number(const nlohmann::json& j, const char* key, float& out, const char* record) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    // Whole numbers pass too, so 1 is read as 1.0, but the quoted text "0.01" is an error.
    if (!it->is_number()) throw std::runtime_error(std::string(record) + ": " + key + " is not a number");
    out = it->get<float>();
}
} // namespace

AdResponseConfig AdResponseConfig::Parse(std::string_view json) {
    const auto j = Object(json, "AdResponseConfig");
    AdResponseConfig r;
    Text(j, "Placement", r.Placement, "AdResponseConfig");
    Text(j, "Status", r.Status, "AdResponseConfig");
    Text(j, "Mediation", r.Mediation, "AdResponseConfig");
    return r;
}

AdImpressionData AdImpressionData::Parse(std::string_view json) {
    const auto j = Object(json, "AdImpressionData");
    AdImpressionData r;
    Text(j, "AdsType", r.AdsType, "AdImpressionData");
    Text(j, "Mediation", r.Mediation, "AdImpressionData");
    Text(j, "AdUnit", r.AdUnit, "AdImpressionData");
    // The sole numeric member; an absent Value leaves 0, which cannot be told apart from a
    // reported 0.
    Number(j, "Value", r.Value, "AdImpressionData");
    Text(j, "Precision", r.Precision, "AdImpressionData");
    Text(j, "Placement", r.Placement, "AdImpressionData");
    Text(j, "CurrencyCode", r.CurrencyCode, "AdImpressionData");
    return r;
}

FBUserInfo FBUserInfo::Parse(std::string_view json) {
    const auto j = Object(json, "FBUserInfo");
    FBUserInfo r;
    Text(j, "Name", r.Name, "FBUserInfo");
    Text(j, "Status", r.Status, "FBUserInfo");
    return r;
}
