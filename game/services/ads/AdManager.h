#pragma once

#include "game/core/patterns/Singleton.h"
#include "game/core/util/ActionExtend.h"
#include "game/services/ads/AdPlace.h"
#include "game/services/native/AdRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The one gate in front of the ad mediation: banner, interstitials with their
// level gates and cool-downs, rewarded videos. Every request is answered once
// through its callback: "succ" for a rewarded video watched to its reward,
// "fail" for a local refusal, otherwise the close status the mediation
// reports. Callers grant rewards only on "succ".
class AdManager : public Singleton<AdManager> {
public:
    using Result = Callback<void(const std::string&)>;

    static constexpr std::string_view TAG = "AdManager:";
    static constexpr std::string_view Succ = "succ";
    static constexpr std::string_view Fail = "fail";
    // A close that has not come this long after the game has its focus back
    // ends the show as not rewarded.
    static constexpr double CloseGraceSeconds = 5;
    static constexpr float CoverSeconds = 2;

    AdManager();
    ~AdManager();

    void Initialize();

    void ShowBanner();
    void HideBanner();

    bool IsInterstitialAdOk() const;
    bool IsRewardedVideoOk() const;

    // The base interstitial; cdAction runs after a close, after the callback.
    void ShowInterstitial(Result callback, InterPlace placement, std::function<void()> cdAction);
    // Refused ("fail") while fewer than intervalTime seconds have passed since
    // lasShowTime (real time); the stamp moves only when one has closed.
    void ShowInterstitial(Result callback, InterPlace placement, double lasShowTime, double intervalTime);
    // The way-out buttons' interstitial: level gate, then the cool-down.
    void ShowOutsideInterstitial(Result callback, InterPlace info, bool isVictory);
    // "Next" after a level: level gate, no cool-down.
    void ShowVictoryNextInterstitial(Result callback, InterPlace interPlace, bool isVictory);
    // When the level-up dialog closes; its own cool-down.
    void ShowUserLevelInterstitial(Result callback);
    void ShowRewardedVideo(Result callback, AdRewardPlace placement);

    void _InitInterstitialLastShowTime();

    // What runs after every interstitial that was shown and closed, after its
    // callbacks: the remove-ads offer once it is installed; nullptr restores
    // the default, which logs.
    static void SetRemoveAdCheck(std::function<void()> check);

    bool IsFlagBannerShow = false;
    // Real time (it counts suspend) of the last close that starts each cool-down.
    double _interstitialLastShowTime = 0;
    double _interstitialUserLevelLastShowTime = 0;

    // Whether a show waits for its close; for tests and the watch.
    bool IsShowing() const { return _interstitial.active || _rewarded.active; }

    // The device's focus, as the watch object reports it; a frame's real time.
    void OnFocus(bool focused);
    void Tick(double now);

private:
    // One show waiting for the mediation's close.
    struct Pending {
        bool active = false;
        std::uint64_t request = 0;
        Result callback;
        std::function<void()> cdAction;
        AdRewardPlace rewardPlace = AdRewardPlace::None;
        double giveUpAt = -1;  // once the focus is back; negative: not yet
    };

    bool PassesLevelGate(bool isVictory) const;
    void OnInterstitialClosed(std::uint64_t request, const std::string& status);
    void OnRewardedClosed(std::uint64_t request, const std::string& status);
    // Answers a request that a newer one of its kind replaces.
    void Replace(Pending& pending);
    void EnsureWatch();
    static double Now();

    Pending _interstitial;
    Pending _rewarded;
    static inline std::function<void()> _removeAdCheck;
    std::uint64_t _nextRequest = 1;
};

// Ad-unit identifiers of the deployment; nothing reads them.
struct AdConfig {
    static inline std::string rewardId;
    static inline std::string interstitialId;
    static inline std::string bannerId;
};
