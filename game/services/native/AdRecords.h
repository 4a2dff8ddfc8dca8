#pragma once

#include <string>
#include <string_view>

// What the mediation says when an ad closes: Status "succ" is an earned reward.
struct AdResponseConfig {
    std::string Placement;
    std::string Status;
    std::string Mediation;

    // Throws std::runtime_error when the text is not a JSON object of these fields.
    static AdResponseConfig Parse(std::string_view json);
};

// One paid ad impression as the mediation reports it.
struct AdImpressionData {
    std::string AdsType;
    std::string Mediation;  // the network that served the ad
    std::string AdUnit;
    float Value = 0;  // revenue
    std::string Precision;
    std::string Placement;
    std::string CurrencyCode;

    static AdImpressionData Parse(std::string_view json);
};

struct FBUserInfo {
    std::string Name;
    std::string Status;

    static FBUserInfo Parse(std::string_view json);
};
