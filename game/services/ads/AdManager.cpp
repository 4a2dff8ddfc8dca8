/*
 * Decides when banner, interstitial and rewarded ads may show, and follows each full-screen show
 * to its end. A show passes its gates, takes the slot of its kind under a fresh request number,
 * pauses the music and opens a cover. It ends through the close handler, which is reached from the
 * mediation's callback or from Tick once a deadline has passed. Focus changes set and clear that
 * deadline. The caller's callback receives Fail when a gate refuses the show or a newer one
 * replaces it.
 */
#include "game/services/ads/AdManager.h"

#include "game/core/config/ads_const.h"
#include "game/core/config/userLevel_const.h"
#include "game/player/DB.h"
#include "game/player/Track.h"
#include "game/player/User.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/native/AdvertisingProxy.h"
#include "game/services/native/NativeObjects.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/frame/TipDialog.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace {

// Reports the device's focus and the frame's real time to the ad manager, so
// a show whose close never comes can end.
class AdWatch final : public pk::Component {
public:
    static constexpr std::string_view ObjectName = "AdManager";

protected:
    void Update() override { AdManager::I().Tick(pk::Clock::Current().FrameRealtime()); }
    void OnApplicationFocus(bool focused) override { AdManager::I().OnFocus(focused); }
};

pk::Ref<AdWatch> g_watch;

// Without a user model the player counts as not ad-free and at level 1, so early calls work before
// the data exists.
bool AdFree() { return DB::User && DB::User->AdFree(); }
std::int32_t MaxLv() { return DB::User ? DB::User->MaxLv() : 1; }

void OpenCover() { WaitingDialog::Open(AdManager::CoverSeconds, -1); }

void PauseMusic(bool stopSounds) {
    if (!pk::Engine::HasCurrent()) return;
    AudioMgr::I().PauseMusic();
    if (stopSounds) AudioMgr::I().StopSoundAll();
}

void ResumeMusic() {
    if (pk::Engine::HasCurrent()) AudioMgr::I().ResumeMusic();
}

} // namespace

void AdManager::SetRemoveAdCheck(std::function<void()> check) { _removeAdCheck = std::move(check); }

double AdManager::Now() { return pk::Clock::Current().RealtimeSinceStartup(); }

// Both cooldowns start at construction, so the first interstitial with a cooldown waits a full
// interval from then.
AdManager::AdManager() : _interstitialLastShowTime(Now()), _interstitialUserLevelLastShowTime(Now()) {}

AdManager::~AdManager() = default;

// Does nothing once the watcher exists. Without an engine it also returns, which is why each
// full-screen show calls it again.
void AdManager::EnsureWatch() {
    if (g_watch || !pk::Engine::HasCurrent()) return;
    g_watch = NativeObjects::Create<AdWatch>(AdWatch::ObjectName);
}

void AdManager::Initialize() {
    EnsureWatch();
    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    AdvertisingProxy::RegisterBannerListener(nullptr, [](const AdImpressionData& data) {
        LogEvent::I().Ads_Impression_FireBase(&data);
        if (DB::Track) DB::Track->AdsNumBanner(DB::Track->AdsNumBanner() + 1);
        LogEvent::I().Ads_Banner();
    });
    AdvertisingProxy::RegisterInterstitialListener(nullptr, [](const AdImpressionData& data) {
        LogEvent::I().Ads_Interstitial(data);
        LogEvent::I().Ads_Impression_FireBase(&data);
    });
    AdvertisingProxy::RegisterRewardListener(nullptr, [](const AdImpressionData& data) {
        LogEvent::I().Ads_RewardVideoSuc(data);
        LogEvent::I().Ads_Impression_FireBase(&data);
    });
}

void AdManager::ShowBanner() {
    // The flag is set only past this gate, so Tick never has to hide a banner that was refused
    // here.
    if (AdFree() || MaxLv() < ads_const::BannerUnlockLevel) return;
    IsFlagBannerShow = true;
    AdvertisingProxy::ShowBanner();
}

void AdManager::HideBanner() {
    IsFlagBannerShow = false;
    AdvertisingProxy::HideBanner();
}

bool AdManager::IsInterstitialAdOk() const { return AdvertisingProxy::IsReadyInterstitial(); }
bool AdManager::IsRewardedVideoOk() const { return AdvertisingProxy::IsReadyRewardAd(); }

void AdManager::Replace(Pending& pending) {
    if (!pending.active) return;
    // The mediation keeps one close per kind: the earlier request would never
    // hear back, so it is answered now.
    Result callback = std::move(pending.callback);
    // The slot is emptied before the callback runs. The old cdAction is dropped uncalled, so a
    // replaced show restarts no cooldown.
    pending = {};
    pk::Log::Warning(std::string(TAG) + " a show replaced one still waiting for its close");
    ActionExtend::InvokeSafe(callback, std::string(Fail));
}

void AdManager::ShowInterstitial(Result callback, InterPlace placement, std::function<void()> cdAction) {
    if (AdFree() || !IsInterstitialAdOk()) {
        ActionExtend::InvokeSafe(callback, std::string(Fail));
        return;
    }
    EnsureWatch();
    Replace(_interstitial);
    LogEvent::I().Ads_Interstitial_Click(placement);
    PauseMusic(false);
    OpenCover();
    const std::uint64_t request = _nextRequest++;
    // The slot is filled before the ad is requested, so that even a close delivered during that
    // call finds its request.
    _interstitial.active = true;
    _interstitial.request = request;
    _interstitial.callback = std::move(callback);
    _interstitial.cdAction = std::move(cdAction);
    AdvertisingProxy::ShowInterstitialAds([request](const std::string& status) { AdManager::I().OnInterstitialClosed(request, status); },
                                          EnumExtend::Name(placement));
    LogEvent::I().Ads_Interstitial(placement);
}

void AdManager::OnInterstitialClosed(std::uint64_t request, const std::string& status) {
    // Ignores a close whose show has already ended or been replaced: if request 8 took the slot
    // from 7, a late close for 7 stops here.
    if (!_interstitial.active || _interstitial.request != request) return;
    // Moving the slot out first lets the callback start another interstitial without Replace
    // treating this one as still waiting.
    Pending done = std::move(_interstitial);
    _interstitial = {};
    WaitingDialog::Close();
    ResumeMusic();
    ActionExtend::InvokeSafe(done.callback, status);
    // Runs whatever the status, so a failed show restarts its cooldown too. It comes after the
    // callback, which therefore still sees the old time.
    if (done.cdAction) done.cdAction();
    if (_removeAdCheck)
        _removeAdCheck();
    else
        pk::Log::Info("RemoveAdDialog.CheckRemoveAdGiftDialog: no remove-ads offer installed");
}

void AdManager::ShowInterstitial(Result callback, InterPlace placement, double lasShowTime, double intervalTime) {
    // With an interval of 60 and a last show at 100, a request at 130 fails and one at 160 passes.
    if (Now() - lasShowTime < intervalTime) {
        ActionExtend::InvokeSafe(callback, std::string(Fail));
        return;
    }
    // The time is stamped at the close, not at the request, so the length of the ad does not use
    // up the cooldown.
    ShowInterstitial(std::move(callback), placement, [this] { _InitInterstitialLastShowTime(); });
}

bool AdManager::PassesLevelGate(bool isVictory) const {
    const std::int32_t maxLv = MaxLv();
    if (maxLv >= ads_const::InterstitialUnlockLevel) return true;
    // Below the unlock level only listed levels pass, and a victory is judged one level lower. If
    // 5 is listed, a maxLv of 6 passes after a victory but not otherwise.
    const std::int32_t level = maxLv - (isVictory ? 1 : 0);
    const auto& levels = ads_const::ShowIntervalLevel;
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void AdManager::ShowOutsideInterstitial(Result callback, InterPlace info, bool isVictory) {
    if (!PassesLevelGate(isVictory)) {
        ActionExtend::InvokeSafe(callback, std::string(Fail));
        return;
    }
    ShowInterstitial(std::move(callback), info, _interstitialLastShowTime, ads_const::InterstitialIntervalTime);
}

void AdManager::ShowVictoryNextInterstitial(Result callback, InterPlace interPlace, bool isVictory) {
    if (!PassesLevelGate(isVictory)) {
        ActionExtend::InvokeSafe(callback, std::string(Fail));
        return;
    }
    // The empty cdAction selects the overload without a cooldown test and leaves both cooldown
    // times as they were.
    ShowInterstitial(std::move(callback), interPlace, std::function<void()>());
}

void AdManager::ShowUserLevelInterstitial(Result callback) {
    if (Now() - _interstitialUserLevelLastShowTime < userLevel_const::LevelUpInterstitialCD) {
        ActionExtend::InvokeSafe(callback, std::string(Fail));
        return;
    }
    // This cooldown has its own time: closing this ad does not delay the outside interstitials.
    ShowInterstitial(std::move(callback), InterPlace::AdUserLevelInterstitial, [this] { _interstitialUserLevelLastShowTime = Now(); });
}

void AdManager::ShowRewardedVideo(Result callback, AdRewardPlace placement) {
    LogEvent::I().Ads_RewardVideoClick(placement);
    // There is no ad-free test here, so rewarded ads stay available to players who removed ads.
    // The click is logged before this check and thus counts attempts that find no ad.
    if (!IsRewardedVideoOk()) {
        ActionExtend::InvokeSafe(callback, std::string(Fail));
        if (TipDialog* tip = TipDialog::Create(true)) {
            tip->Show("Tip2").TitleWord("Language20").YesButtonWord("Gamesetting5").NoButtonWord("Gamesetting4");
        }
        return;
    }
    EnsureWatch();
    Replace(_rewarded);
    LogEvent::I().Ads_RewardVideoSuc(placement);
    PauseMusic(true);
    OpenCover();
    const std::uint64_t request = _nextRequest++;
    _rewarded.active = true;
    _rewarded.request = request;
    _rewarded.callback = std::move(callback);
    _rewarded.rewardPlace = placement;
    AdvertisingProxy::ShowRewardAds([request](const std::string& status) { AdManager::I().OnRewardedClosed(request, status); },
                                    EnumExtend::Name(placement));
}

void AdManager::OnRewardedClosed(std::uint64_t request, const std::string& status) {
    if (!_rewarded.active || _rewarded.request != request) return;
    Pending done = std::move(_rewarded);
    _rewarded = {};
    WaitingDialog::Close();
    if (status == Succ) LogEvent::I().Ads_RewardVideoReturn(done.rewardPlace, "ADS");
    // Any rewarded close, successful or not, restarts the outside interstitials' cooldown. It
    // happens before the callback, so an interstitial requested there already meets the new time.
    _InitInterstitialLastShowTime();
    ResumeMusic();
    ActionExtend::InvokeSafe(done.callback, status);
}

void AdManager::_InitInterstitialLastShowTime() { _interstitialLastShowTime = Now(); }

void AdManager::OnFocus(bool focused) {
    for (Pending* pending : {&_interstitial, &_rewarded}) {
        if (!pending->active) continue;
        // Coming back sets a deadline and leaving clears it with -1, so time spent inside the ad
        // is not counted. With a grace of 5 seconds, a return at 100 gives 105, and leaving again
        // cancels it.
        pending->giveUpAt = focused ? Now() + CloseGraceSeconds : -1;
    }
}

void AdManager::Tick(double now) {
    // Remove-ads bought while a banner shows: it goes at once, not at the
    // next level.
    if (IsFlagBannerShow && AdFree()) HideBanner();
    // The player is back from the ad and the mediation has stayed silent: the
    // show ends as not rewarded, and a close arriving later finds no slot.
    if (_interstitial.active && _interstitial.giveUpAt >= 0 && now >= _interstitial.giveUpAt) {
        pk::Log::Warning(std::string(TAG) + " no interstitial close " + std::to_string(CloseGraceSeconds) + " s after the game came back");
        // Cleared before the slot is ended, because the callback may start a new show whose own
        // delegate must not be wiped afterwards.
        AdvertisingProxy::_onInterstitialAdCloseDelegate = nullptr;
        OnInterstitialClosed(_interstitial.request, std::string(Fail));
    }
    if (_rewarded.active && _rewarded.giveUpAt >= 0 && now >= _rewarded.giveUpAt) {
        pk::Log::Warning(std::string(TAG) + " no rewarded close " + std::to_string(CloseGraceSeconds) + " s after the game came back");
        AdvertisingProxy::_onRewardAdCloseDelegate = nullptr;
        // Takes the same path as a real close, so the cover closes and the music resumes, but with
        // Fail no reward return is logged.
        OnRewardedClosed(_rewarded.request, std::string(Fail));
    }
}
