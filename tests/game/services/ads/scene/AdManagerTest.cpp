/*
 * Drives the ad manager through a fake clock and a recorded Java side, and checks the answers its
 * callbacks get, the native calls it makes, the analytics events and the music. A test sets the ad
 * settings and constants it needs, calls Start, requests an ad and then advances time with Run,
 * because a shown ad is answered when its close arrives. A refused request is answered inside the
 * call itself. Cool-down tests lean on the real time at which the manager was created, so the
 * seconds a test runs before its request are part of what it checks.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/ui/audio/AudioMgr.h"
#include "game/ui/frame/TipDialog.h"
#include "game/ui/frame/WaitingDialog.h"
#include "platform/audio/Audio.h"
#include "platform/audio/null/NullAudioBackend.h"

#include <ostream>

namespace {

class AdManagerTest : public ServicesFixture {
protected:
    AdManagerTest() {
        // The backend goes in before AudioMgr starts, and a track is set playing because
        // MusicPaused judges the pause by the music source's volume.
        pk::Audio::Install(std::make_shared<pk::NullAudioBackend>());
        AudioMgr::I().Initialize();
        AudioMgr::I().PlayMusic("bgm1");
    }
    ~AdManagerTest() override { pk::Audio::Install(nullptr); }

    // The Java side starts and the manager with it, at real time 0 + what has passed.
    AdManager& Start() {
        // The Java side must be up before the manager initializes. Tests change settings and
        // ads_const before calling this and player data after it. The outside cool-down starts
        // counting from here, so a test that needs it to have passed must run that long first.
        StartJava();
        AdManager& ads = AdManager::I();
        ads.Initialize();
        return ads;
    }
    AdManager::Result Collect() {
        // The callback captures the fixture and appends to answers, so several requests can share
        // one list and their answers stay in the order they came.
        return [this](const std::string& status) { answers.push_back(status); };
    }
    int NativeShows(const std::string& method) const {
        int n = 0;
        // The defaults make a record without a kind or method count as no match. The whole &&
        // expression is the condition, so a record adds 1 or 0.
        for (const auto& c : Calls()) n += c.value("kind", "") == "call" && c.value("method", "") == method ? 1 : 0;
        return n;
    }
    // A pause shows as a volume of exactly zero, and the volume is above zero again once the ad is
    // over.
    bool MusicPaused() const { return AudioMgr::I().MusicSource().Volume() == 0; }
    bool TipOpen() const {
        // An object already marked for destruction can still be found by name, so it counts as
        // closed.
        const pk::SceneObject* found = engine.Find("TipDialog");
        return found && !found->IsPendingDestroy();
    }

    std::vector<std::string> answers;
};

// --- rewarded videos ---------------------------------------------------------------

TEST_F(AdManagerTest, a_rewarded_video_watched_to_the_end_answers_succ_when_it_closes) {
    AdManager& ads = Start();
    ads.ShowRewardedVideo(Collect(), AdRewardPlace::AdRevive);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(MusicPaused());
    EXPECT_NE(WaitingDialog::Shared(), nullptr);
    EXPECT_TRUE(ads.IsShowing());
    // The first argument of the native call is the placement name, which also appears later as
    // AdsType in the events.
    EXPECT_EQ(Calls().back().value("args", nlohmann::json::array()).at(0), "AdRevive");

    // The ad closes about 2 seconds after the request. The checks at 1.9 and 2.1 seconds bracket
    // that moment, so an answer given too early fails as surely as one that never comes.
    Run(1.9);
    EXPECT_TRUE(answers.empty());
    Run(0.2);
    EXPECT_EQ(answers, std::vector<std::string>{"succ"});
    EXPECT_FALSE(MusicPaused());
    EXPECT_FALSE(ads.IsShowing());
    // A rewarded video stamps the same time field as an outside interstitial, so the two share one
    // cool-down. The tolerance covers the close being handled on a frame near 2.0 rather than
    // exactly at it.
    EXPECT_NEAR(ads._interstitialLastShowTime, 2.0, 0.11);
    const auto events = Events("thinkinganalytics");
    for (const char* e : {"Ads_Click", "Ads_Suc", "Ads_Suc_Value", "Ads_Return"}) EXPECT_TRUE(Has(events, e)) << e;
    EXPECT_EQ(Last("thinkinganalytics", "Ads_Return")["properties"]["AdsType"], "AdRevive");
    EXPECT_EQ(DB::Track->TotalRewardVideoSucNum(), 1);
    EXPECT_EQ(DB::Track->AfAdRewardAD(), 1);
}

TEST_F(AdManagerTest, a_rewarded_video_that_is_not_ready_answers_fail_and_says_so) {
    settings.rewarded.ready = false;
    AdManager& ads = Start();
    // No time is run after this call: the refusal must be answered at once. The click is still
    // reported, since it counts the request and not the showing.
    ads.ShowRewardedVideo(Collect(), AdRewardPlace::AdHammer);
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    EXPECT_TRUE(TipOpen());
    EXPECT_FALSE(MusicPaused());
    EXPECT_EQ(NativeShows("showRewardAds"), 0);
    EXPECT_TRUE(Has(Events("thinkinganalytics"), "Ads_Click"));
    EXPECT_FALSE(Has(Events("thinkinganalytics"), "Ads_Suc"));
}

TEST_F(AdManagerTest, a_rewarded_video_closed_with_fail_answers_fail_and_still_starts_the_cool_down) {
    settings.rewarded.close = "fail";
    ads_const::InterstitialIntervalTime = 10;
    AdManager& ads = Start();
    Run(20);  // past the cool-down that runs from the manager's creation
    ads.ShowRewardedVideo(Collect(), AdRewardPlace::AdRevive);
    Run(2.1);
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    EXPECT_FALSE(Has(Events("thinkinganalytics"), "Ads_Return"));
    // The video starts at 20 and closes near 22, so the request below comes at about 27.1, some 5
    // of the 10 seconds into the new cool-down. Counted from creation alone, 27 seconds would have
    // let it through, so this refusal proves that a failed video restarts the cool-down too.
    Run(5);
    ads.ShowOutsideInterstitial(Collect(), InterPlace::PauseInterstitial, false);
    EXPECT_EQ(answers, (std::vector<std::string>{"fail", "fail"}));
    EXPECT_EQ(NativeShows("showInterstitialAds"), 0);
}

TEST_F(AdManagerTest, a_close_that_never_comes_ends_as_not_rewarded_five_seconds_after_the_game_is_back) {
    settings.rewarded.close = "never";
    AdManager& ads = Start();
    ads.ShowRewardedVideo(Collect(), AdRewardPlace::AdRevive);
    Run(2.1);  // the player is back from the ad: focus returns, no close
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(MusicPaused());
    // Focus came back near 2.0, so the five second wait ends near 7.0. This stops at 6.9 with no
    // answer, and the next 0.3 seconds carry it past the limit to 7.2.
    Run(4.8);
    EXPECT_TRUE(answers.empty());
    Run(0.3);
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    EXPECT_FALSE(MusicPaused());
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(Has(Events("thinkinganalytics"), "Ads_Return"));

    // A close arriving after that finds nothing waiting.
    bridge->Post({"AdvertisingProxy", "OnRewardAdClose", R"({"Placement":"AdRevive","Status":"succ"})"});
    // The posted close is delivered during a frame, so without this one the check below would pass
    // without testing anything.
    Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
}

TEST_F(AdManagerTest, the_focus_going_away_again_stops_the_wait_for_a_missing_close) {
    settings.rewarded.close = "never";
    AdManager& ads = Start();
    ads.ShowRewardedVideo(Collect(), AdRewardPlace::AdRevive);
    Run(2.1);
    engine.PostApplicationFocus(false);  // the player left once more
    // A wait still counting from the first return would end near 7.0, well inside these 10
    // seconds. Once focus is back at 12.1, the answer must come by 17.3.
    Run(10);
    EXPECT_TRUE(answers.empty());
    engine.PostApplicationFocus(true);
    Run(5.2);
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
}

TEST_F(AdManagerTest, a_second_request_answers_the_first_one_instead_of_leaving_it_waiting) {
    settings.rewarded.close = "never";
    AdManager& ads = Start();
    // The first request gets its own list, so its "fail" cannot be mistaken for an answer to the
    // second one. That "fail" arrives during the second call, before a frame has run.
    std::vector<std::string> first;
    ads.ShowRewardedVideo([&](const std::string& s) { first.push_back(s); }, AdRewardPlace::AdRevive);
    ads.ShowRewardedVideo(Collect(), AdRewardPlace::AdHammer);
    EXPECT_EQ(first, std::vector<std::string>{"fail"});
    // The one close slot now holds the second request: the next close answers
    // it, whatever placement the native side names, and only once.
    bridge->Post({"AdvertisingProxy", "OnRewardAdClose", R"({"Placement":"AdRevive","Status":"succ"})"});
    Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"succ"});
    bridge->Post({"AdvertisingProxy", "OnRewardAdClose", R"({"Placement":"AdHammer","Status":"fail"})"});
    Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"succ"});
    EXPECT_EQ(first, std::vector<std::string>{"fail"});
}

// --- interstitials --------------------------------------------------------------

TEST_F(AdManagerTest, an_interstitial_answers_the_close_status_the_mediation_reports) {
    settings.interstitial.close = "fail";
    AdManager& ads = Start();
    std::vector<std::string> order;
    // Both callbacks write to one list, which fixes their order: the answer first, then the
    // cool-down action. The action runs although the status is "fail", because the ad was shown
    // and closed; a refused request does not run it.
    ads.ShowInterstitial([&](const std::string& s) { order.push_back("callback " + s); }, InterPlace::PauseInterstitial,
                         [&] { order.push_back("cool-down"); });
    EXPECT_TRUE(MusicPaused());
    // Capturing starts after the request, so the line looked for below must have been logged while
    // the ad ran or closed.
    pk::Log::Capture capture;
    Run(1.1);
    EXPECT_EQ(order, (std::vector<std::string>{"callback fail", "cool-down"}));
    EXPECT_FALSE(MusicPaused());
    EXPECT_TRUE(capture.Contains("CheckRemoveAdGiftDialog"));
    // Reported with its placement at the request and at its impression.
    EXPECT_EQ(Last("thinkinganalytics", "Ads_Interstitial")["properties"]["AdsType"], "PauseInterstitial");
    EXPECT_EQ(Last("thinkinganalytics", "Ads_Interstitial_Value")["properties"]["AdsType"], "PauseInterstitial");
    EXPECT_EQ(Last("thinkinganalytics", "Ads_Interstitial")["properties"]["Times"], 1);
}

// One way for an interstitial to be refused. Each row used below gives a single reason: an ad-free
// player with an ad ready, or an ordinary player with none ready.
struct RefusalCase {
    const char* name;
    bool adFree;
    bool ready;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class InterstitialRefusals : public AdManagerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(InterstitialRefusals, answer_fail_without_showing_or_running_the_cool_down) {
    settings.interstitial.ready = GetParam().ready;
    AdManager& ads = Start();
    DB::User->AdFree(GetParam().adFree);
    bool coolDown = false;
    ads.ShowInterstitial(Collect(), InterPlace::AdInterstitial, [&] { coolDown = true; });
    // This is longer than the roughly one second an interstitial takes, so a late second answer or
    // a late cool-down would show up. Unlike a rewarded video that is not ready, a refusal here
    // opens no tip.
    Run(2);
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    EXPECT_FALSE(coolDown);
    EXPECT_FALSE(TipOpen());
    EXPECT_EQ(NativeShows("showInterstitialAds"), 0);
    EXPECT_FALSE(Has(Events("thinkinganalytics"), "Ads_Interstitial"));
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialRefusals,
                         ::testing::Values(RefusalCase{"remove_ads_owned", true, true}, RefusalCase{"not_ready", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player's progress and whether the request follows a win. After a win the level judged is the
// one just finished, maxLv - 1; otherwise it is maxLv itself.
struct GateCase {
    const char* name;
    std::int32_t maxLv;
    bool victory;
    bool shown;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class LevelGate : public AdManagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LevelGate, lets_through_only_the_listed_levels_below_the_unlock_level) {
    // With an unlock level of 6 and the list {3}, a win with maxLv 4 is judged as level 3 and
    // shown, while a win with maxLv 5 is judged as 4 and refused. At maxLv 6 the list no longer
    // applies and the ad is shown.
    ads_const::InterstitialUnlockLevel = 6;
    ads_const::ShowIntervalLevel = {3};
    AdManager& ads = Start();
    DB::User->MaxLv(GetParam().maxLv);
    ads.ShowOutsideInterstitial(Collect(), InterPlace::AdInterstitial, GetParam().victory);
    ads.ShowVictoryNextInterstitial(Collect(), InterPlace::AdInterstitial, GetParam().victory);
    Run(1.1);
    // Both requests are made without a frame between them, and a replaced request has already
    // reached the native side, so a level that passes counts two shows.
    EXPECT_EQ(NativeShows("showInterstitialAds"), GetParam().shown ? 2 : 0);
    const std::vector<std::string> expected = GetParam().shown ? std::vector<std::string>{"fail", "succ"}
                                                               : std::vector<std::string>{"fail", "fail"};
    EXPECT_EQ(answers, expected);
}

// A shown pair: the first is answered "fail" when the second replaces it.
INSTANTIATE_TEST_SUITE_P(Cases, LevelGate,
                         ::testing::Values(GateCase{"home_after_winning_level_3", 4, true, true},
                                           GateCase{"home_after_winning_level_4", 5, true, false},
                                           GateCase{"restart_on_level_3", 3, false, true},
                                           GateCase{"restart_on_level_4", 4, false, false},
                                           GateCase{"at_the_unlock_level", 6, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, the_outside_cool_down_runs_from_creation_and_from_each_close) {
    ads_const::InterstitialIntervalTime = 10;
    AdManager& ads = Start();
    Run(9);
    ads.ShowOutsideInterstitial(Collect(), InterPlace::ReplayInterstitial, false);
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    // This brings the time to 10.1, just past the limit. The refusal at 9 did not restart the
    // cool-down, or this request would fail as well.
    Run(1.1);
    ads.ShowOutsideInterstitial(Collect(), InterPlace::ReplayInterstitial, false);
    Run(1.1);
    EXPECT_EQ(answers, (std::vector<std::string>{"fail", "succ"}));
    const double closed = ads._interstitialLastShowTime;
    EXPECT_NEAR(closed, 11.2, 0.15);

    // "Next" has no cool-down and does not move it.
    ads.ShowVictoryNextInterstitial(Collect(), InterPlace::AdInterstitial, true);
    Run(1.1);
    EXPECT_EQ(answers.back(), "succ");
    EXPECT_EQ(ads._interstitialLastShowTime, closed);
    // The last outside close was near 11.2 and it is now a little past 12, so about one of the ten
    // seconds has gone by and the request is refused.
    ads.ShowOutsideInterstitial(Collect(), InterPlace::ReplayInterstitial, false);
    EXPECT_EQ(answers.back(), "fail");
}

TEST_F(AdManagerTest, the_level_up_cool_down_moves_only_when_one_closes) {
    userLevel_const::LevelUpInterstitialCD = 30;
    AdManager& ads = Start();
    Run(29);
    ads.ShowUserLevelInterstitial(Collect());
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    // A refused request must leave the stamp at its starting zero. The request at 30.1 is shown,
    // closes near 31.1 and moves it, and the one right after that is refused again.
    EXPECT_EQ(ads._interstitialUserLevelLastShowTime, 0);
    Run(1.1);
    ads.ShowUserLevelInterstitial(Collect());
    Run(1.1);
    EXPECT_EQ(answers.back(), "succ");
    EXPECT_EQ(NativeShows("showInterstitialAds"), 1);
    EXPECT_NEAR(ads._interstitialUserLevelLastShowTime, 31.1, 0.11);
    ads.ShowUserLevelInterstitial(Collect());
    EXPECT_EQ(answers.back(), "fail");
}

TEST_F(AdManagerTest, the_cool_downs_count_time_the_device_was_suspended) {
    ads_const::InterstitialIntervalTime = 60;
    AdManager& ads = Start();
    // Real time jumps over a suspend; the wall clock may say anything.
    clock.SetRealtime(clock.RealtimeSinceStartup() + 61);
    // One frame follows the jump, and the cool-down must count all 61 skipped seconds against its
    // limit of 60.
    Frame();
    ads.ShowOutsideInterstitial(Collect(), InterPlace::PauseInterstitial, false);
    Run(1.1);
    EXPECT_EQ(answers, std::vector<std::string>{"succ"});
}

// --- the banner --------------------------------------------------------------------

TEST_F(AdManagerTest, the_banner_shows_only_from_its_level_and_without_remove_ads) {
    ads_const::BannerUnlockLevel = 5;
    AdManager& ads = Start();
    DB::User->MaxLv(4);
    ads.ShowBanner();
    EXPECT_EQ(NativeShows("showBanner"), 0);
    DB::User->MaxLv(5);
    // The level is now high enough, so being ad-free is the one thing left that can refuse the
    // banner. Clearing it below lets the same call through.
    DB::User->AdFree(true);
    ads.ShowBanner();
    EXPECT_EQ(NativeShows("showBanner"), 0);
    DB::User->AdFree(false);
    ads.ShowBanner();
    EXPECT_TRUE(ads.IsFlagBannerShow);
    EXPECT_EQ(NativeShows("showBanner"), 1);
    // The banner's impression arrives shortly after the show call, and the counter and both events
    // depend on it.
    Run(0.3);
    EXPECT_EQ(DB::Track->AdsNumBanner(), 1);
    EXPECT_EQ(Last("thinkinganalytics", "Ads_Banner")["properties"]["Times"], 1);
    EXPECT_EQ(Last("firebase", "ad_impression_revenue")["properties"]["ad_format"], "Banner");
    ads.HideBanner();
    EXPECT_FALSE(ads.IsFlagBannerShow);
    EXPECT_EQ(NativeShows("hideBanner"), 1);
}

} // namespace
