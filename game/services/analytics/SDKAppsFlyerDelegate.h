#pragma once

#include "game/services/native/AppsflyerSDK.h"

#include <string>

// Records where the install came from, from AppsFlyer's first conversion answer.
class SDKAppsFlyerDelegate final : public AppsflyerConversionDelegate {
public:
    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string&) override {}
    void OnAppOpenAttribution(const std::string&) override {}
    void OnAppOpenAttributionFailure(const std::string&) override {}
};
