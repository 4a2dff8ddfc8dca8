/*
 * Tests the simulated Java side, which stands in for the ad, attribution, analytics and helper
 * classes of a device, and the settings that steer it. The first part parses settings text and
 * checks the defaults, the members and the error messages. The fixture then builds the simulation
 * from its settings, connects it to a bridge and an engine, and lets time pass frame by frame;
 * answers come back as messages in the trail, and analytics calls end up in one file per service.
 * Settings must therefore be changed before Start. The last test covers haptics, which log through
 * the current bridge.
 */
#include "tests/platform/device/DeviceFixture.h"

#include "platform/device/Haptics.h"
#include "platform/device/SimulatedJavaSide.h"

#include <cstdlib>

#include <ostream>

namespace {

using Sim = pk::SimulatedJavaSide;
const std::string kAds(Sim::AdvertisingProxyClass);
const std::string kThinking(Sim::ThinkingClass);

// --- the settings file ---------------------------------------------------

TEST(SimSettings, an_empty_object_keeps_the_defaults_that_let_a_player_play) {
    std::string error;
    const auto s = pk::SimSettings::Parse("{}", error);
    // Parse returns an empty optional on failure and puts the reason in error, which is printed
    // here so that a broken default explains itself.
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->rewarded.ready);
    EXPECT_EQ(s->rewarded.close, "succ");
    EXPECT_DOUBLE_EQ(s->rewarded.closeAfter, 2);
    EXPECT_TRUE(s->interstitial.ready);
    EXPECT_EQ(s->conversion, "success");
    EXPECT_EQ(s->consent, "authorized");
    EXPECT_FALSE(s->openedFromNotification);
}

TEST(SimSettings, every_member_can_be_set) {
    std::string error;
    // Members may be given in part: interstitial names only its close status here, and nothing
    // else about it has to be repeated.
    const auto s = pk::SimSettings::Parse(R"({
        "rewarded": {"ready": false, "close": "never", "closeAfter": 4, "impression": false},
        "interstitial": {"close": "fail"},
        "banner": {"impression": false},
        "showAfter": 0.5,
        "impression": {"network": "N", "adUnit": "U", "value": 0.5, "precision": "exact", "currency": "EUR"},
        "conversion": {"answer": "fail", "after": 3, "data": {"is_first_launch": false}},
        "consent": {"answer": null},
        "countryCode": "DE",
        "haptics": false,
        "openedFromNotification": 2})",
                                          error);
    ASSERT_TRUE(s) << error;
    EXPECT_FALSE(s->rewarded.ready);
    EXPECT_EQ(s->rewarded.close, "never");
    EXPECT_DOUBLE_EQ(s->rewarded.closeAfter, 4);
    EXPECT_EQ(s->interstitial.close, "fail");
    EXPECT_FALSE(s->bannerImpression);
    EXPECT_EQ(s->currency, "EUR");
    EXPECT_EQ(s->conversion, "fail");
    EXPECT_FALSE(s->conversionData["is_first_launch"].get<bool>());
    // A null answer is a valid setting and leaves the optional empty, unlike a missing member,
    // which keeps the default authorized.
    EXPECT_FALSE(s->consent);
    EXPECT_EQ(s->countryCode, "DE");
    EXPECT_FALSE(s->haptics);
    EXPECT_EQ(s->openedFromNotification, 2);
}

struct BadSettings {
    const char* name;
    const char* text;
    const char* error;
};
// GoogleTest finds this function by the type of its argument and uses it to show a case by its
// name; otherwise it would print the raw members.
void PrintTo(const BadSettings& c, std::ostream* os) { *os << c.name; }

class SimSettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(SimSettingsErrors, name_the_member_at_fault) {
    std::string error;
    EXPECT_FALSE(pk::SimSettings::Parse(GetParam().text, error));
    // Only a telling part of the message is compared, so the rest of the wording can change
    // without touching the table.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Members inside an object are reported with their full path, such as rewarded.redy. The number
// 4294967296 is 2 to the power of 32, one more than 32 bits can hold; cut down to 32 bits it would
// turn into 0, so it has to be refused. The lambda at the end names each test after its case, and
// such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimSettingsErrors,
    ::testing::Values(BadSettings{"not_json", "{", "not JSON"}, BadSettings{"not_an_object", "[1]", "must be a JSON object"},
                      BadSettings{"unknown_member", R"({"rewardd": {}})", "unknown member \"rewardd\""},
                      BadSettings{"unknown_nested", R"({"rewarded": {"redy": true}})", "unknown member \"rewarded.redy\""},
                      BadSettings{"wrong_kind", R"({"rewarded": {"ready": "yes"}})", "rewarded.ready must be true or false"},
                      BadSettings{"negative_time", R"({"showAfter": -1})", "showAfter must not be negative"},
                      BadSettings{"empty_close", R"({"interstitial": {"close": ""}})", "interstitial.close must not be empty"},
                      BadSettings{"bad_choice", R"({"conversion": {"answer": "maybe"}})", "conversion.answer must be one of"},
                      BadSettings{"data_not_object", R"({"conversion": {"data": 3}})", "conversion.data must be an object"},
                      BadSettings{"notification_not_an_id", R"({"openedFromNotification": "1"})", "openedFromNotification must be"},
                      BadSettings{"notification_too_big", R"({"openedFromNotification": 4294967296})", "openedFromNotification must be"}),
    [](const ::testing::TestParamInfo<BadSettings>& info) { return std::string(info.param.name); });

TEST(SimCountry, comes_from_the_locale_of_the_environment) {
    const char* saved = std::getenv("LC_ALL");
    // The value is copied before setenv runs, since the pointer from getenv may not survive the
    // change.
    const std::string keep = saved ? saved : "";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The country is the part between the underscore and the dot, so de_DE.UTF-8 gives DE.
    EXPECT_EQ(pk::CountryFromEnvironment(), "DE");
    ::setenv("LC_ALL", "C", 1);
    ::unsetenv("LC_MESSAGES");
    const char* lang = std::getenv("LANG");
    const std::string keepLang = lang ? lang : "";
    ::setenv("LANG", "C.UTF-8", 1);
    // Neither C nor C.UTF-8 names a country, so the answer falls back to US.
    EXPECT_EQ(pk::CountryFromEnvironment(), "US");
    // A variable that was not set before is removed again and not left behind as an empty one,
    // which later tests could tell apart.
    if (saved) ::setenv("LC_ALL", keep.c_str(), 1); else ::unsetenv("LC_ALL");
    if (lang) ::setenv("LANG", keepLang.c_str(), 1); else ::unsetenv("LANG");
}

// --- the Java side ---------------------------------------------------------

class SimulatedJavaSideTest : public DeviceFixture {
protected:
    // Attribution and consent would otherwise answer after a while and add entries to the trail.
    // With both off, the tests can compare the trail exactly; the test that wants these answers
    // sets them again before Start.
    SimulatedJavaSideTest() {
        settings.consent.reset();
        settings.conversion = "none";
    }
    // Called by each test once its settings are final, because the simulation is built from them
    // here. The Java side comes first since the bridge takes a pointer to it. The ad receiver is
    // added at the end, before any frame runs, so no ad message is dropped for want of an object.
    void Start() {
        java = std::make_unique<Sim>(settings, folder / "analytics");
        bridge = std::make_unique<pk::NativeBridge>(java.get(), folder / "native" / "calls.jsonl");
        bridge->Attach(engine);
        Receiver("AdvertisingProxy");
    }
    void Run(double from, double to) {
        // Adding 0.1 again and again drifts a little: three steps give 0.30000000000000004, which
        // is more than 0.3. The small margin keeps the frame at the end time from being skipped.
        for (double t = from; t <= to + 1e-9; t += 0.1) FrameAt(t);
    }
    std::vector<nlohmann::json> Analytics(const char* service) { return JsonLinesOf(folder / "analytics" / (std::string(service) + ".jsonl")); }

    pk::SimSettings settings;
    std::unique_ptr<Sim> java;
    // Declared after the Java side, so it is destroyed first and its pointer never outlives the
    // object it points to.
    std::unique_ptr<pk::NativeBridge> bridge;
};

TEST_F(SimulatedJavaSideTest, a_rewarded_video_shows_takes_the_focus_and_closes_after_its_time) {
    Start();
    EXPECT_TRUE(bridge->CallBool(kAds, "isReadyRewardAd"));
    bridge->CallVoid(kAds, "showRewardAds", {pk::NativeArg::Text("AdRevive")});
    // The default closing time is 2 seconds, so the frames up to 1.9 may show the ad but must not
    // close it yet.
    Run(0.1, 1.9);
    ASSERT_EQ(trail.size(), 3u);
    EXPECT_EQ(trail[0], "OnRewardAdShow(AdRevive)");
    // A trail entry has the form method(argument). With p as the position of the bracket, the
    // argument starts at p + 1 and is size - p - 2 characters long. For F({}) the size is 5 and p
    // is 1, so two characters from position 2 are taken: {}.
    auto impression = nlohmann::json::parse(trail[1].substr(trail[1].find('(') + 1, trail[1].size() - trail[1].find('(') - 2));
    EXPECT_EQ(impression["AdsType"], "rewarded_video");
    EXPECT_EQ(impression["Placement"], "AdRevive");
    EXPECT_EQ(trail[2], "unfocus");
    trail.clear();
    Run(2.0, 2.0);
    ASSERT_EQ(trail.size(), 3u);
    // The close message comes before the focus returns, so the game knows the outcome by the time
    // it is active again.
    EXPECT_EQ(trail[0], R"(OnRewardAdClose({"Placement":"AdRevive","Mediation":"Ironsource","Status":"succ"}))");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The message itself tells the game that the next ad is ready.
    EXPECT_EQ(trail[1].rfind("OnRewardAdLoaded(", 0), 0u);
    EXPECT_EQ(trail[2], "focus");
}

TEST_F(SimulatedJavaSideTest, close_statuses_as_set) {
    settings.interstitial.close = "fail";
    settings.rewarded.close = "never";
    // The interstitial closes after 1 second and the rewarded ad keeps its default of 2, so both
    // are over when the run ends at 3.
    settings.interstitial.closeAfter = 1;
    Start();
    bridge->CallVoid(kAds, "showInterstitialAds", {pk::NativeArg::Text("PauseInterstitial")});
    bridge->CallVoid(kAds, "showRewardAds", {pk::NativeArg::Text("AdHammer")});
    Run(0.1, 3);
    const auto has = [this](const std::string& fragment) {
        return std::any_of(trail.begin(), trail.end(), [&](const std::string& s) { return s.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has(R"(OnInterstitialAdClose({"Placement":"PauseInterstitial","Mediation":"Ironsource","Status":"fail"}))"));
    // With never, only the close message is withheld. Each of the two ads still gives the focus
    // back, hence the count of two below.
    EXPECT_FALSE(has("OnRewardAdClose"));
    // The player's screen still comes back.
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "focus"), 2);
}

TEST_F(SimulatedJavaSideTest, an_ad_that_is_not_ready_closes_at_once_with_fail_and_keeps_the_focus) {
    settings.rewarded.ready = false;
    Start();
    EXPECT_FALSE(bridge->CallBool(kAds, "isReadyRewardAd"));
    bridge->CallVoid(kAds, "showRewardAds", {pk::NativeArg::Text("AdRevive")});
    // The run goes on past the usual 2 seconds, so a second close message or a late change of
    // focus would show up in the exact comparison.
    Run(0.1, 3);
    EXPECT_EQ(trail, std::vector<std::string>{R"(OnRewardAdClose({"Placement":"AdRevive","Mediation":"Ironsource","Status":"fail"}))"});
}

TEST_F(SimulatedJavaSideTest, a_banner_shown_twice_reports_one_impression_until_it_is_hidden) {
    Start();
    bridge->CallVoid(kAds, "showBanner");
    bridge->CallVoid(kAds, "showBanner");
    Run(0.1, 1);
    // The second call finds the banner already on screen and adds nothing.
    EXPECT_EQ(trail.size(), 1u);
    bridge->CallVoid(kAds, "hideBanner");
    bridge->CallVoid(kAds, "showBanner");
    Run(1.1, 2);
    // The trail still holds the first impression, so two entries mean that hiding and showing
    // again brought exactly one more.
    EXPECT_EQ(trail.size(), 2u);
    EXPECT_NE(trail[1].find(R"("AdsType":"banner")"), std::string::npos);
}

TEST_F(SimulatedJavaSideTest, attribution_and_consent_answer_after_their_time) {
    settings.conversion = "success";
    settings.consent = "denied";
    Start();
    // Both receivers have to exist before the answers are due, or the bridge would drop the
    // messages. They share one trail, which also makes the order of the two answers visible.
    Receiver("AppsflyerSDK");
    Receiver("WenloUtils");
    bridge->CallVoid(std::string(Sim::AppsflyerClass), "initialize", {pk::NativeArg::Secret("k")});
    // Nothing may arrive up to 0.9 seconds; both answers have to be there by 1.2.
    Run(0.1, 0.9);
    EXPECT_TRUE(trail.empty());
    Run(1.0, 1.2);
    EXPECT_EQ(trail, (std::vector<std::string>{R"(OnConversionDataSuccess({"is_first_launch":true,"media_source":"sim_network"}))",
                                               "TrackATT(denied)"}));
}

TEST_F(SimulatedJavaSideTest, the_main_service_writes_events_with_super_properties_durations_and_user_properties) {
    Start();
    bridge->CallVoid(kThinking, "setSuperProperties", {pk::NativeArg::Object({{"channel", "sim"}})});
    bridge->CallVoid(kThinking, "timeEvent", {pk::NativeArg::Text("Level_Victory")});
    // The timer was started at time 0, so moving the clock to 12.5 makes the duration 12.5. No
    // frame is needed, as these calls are written to the file directly and not queued.
    clock.SetRealtime(12.5);
    bridge->CallVoid(kThinking, "track", {pk::NativeArg::Text("Level_Victory"), pk::NativeArg::Object({{"StarNum", 3}})});
    bridge->CallVoid(kThinking, "userSet", {pk::NativeArg::Object({{"Money", 70}})});
    // Money was already set to 70 and keeps that value; only GameVersion is new and gets stored.
    bridge->CallVoid(kThinking, "userSetOnce", {pk::NativeArg::Object({{"Money", 5}, {"GameVersion", "1"}})});
    bridge->CallVoid(kThinking, "userAdd", {pk::NativeArg::Object({{"AdsNum", 1}})});
    bridge->CallVoid(kThinking, "userAdd", {pk::NativeArg::Object({{"AdsNum", 1}})});
    bridge->CallVoid(kThinking, "track", {pk::NativeArg::Text("Broken"), pk::NativeArg::Null()});

    const auto lines = Analytics("thinkinganalytics");
    // Each of the eight calls writes one line, the preparing ones included, so the first tracked
    // event is at index 2 and the last userAdd at index 6.
    ASSERT_EQ(lines.size(), 8u);
    const auto& victory = lines[2];
    EXPECT_EQ(victory["event"], "Level_Victory");
    EXPECT_EQ(victory["properties"]["StarNum"], 3);
    EXPECT_EQ(victory["properties"]["channel"], "sim");
    EXPECT_DOUBLE_EQ(victory["properties"]["#duration"].get<double>(), 12.5);
    EXPECT_TRUE(victory.contains("time"));
    // The line of the last userAdd carries all user properties gathered so far, not just the one
    // it changed. AdsNum starts from nothing and is raised by 1 twice, which gives 2.
    EXPECT_EQ(lines[6]["user_properties"], nlohmann::json::parse(R"({"Money":70,"GameVersion":"1","AdsNum":2.0})"));
    // Null properties are written as null and are not replaced by an object with the super
    // properties.
    EXPECT_TRUE(lines[7]["properties"].is_null());
}

TEST_F(SimulatedJavaSideTest, attribution_firebase_and_facebook_each_keep_their_own_file) {
    Start();
    // The same event name goes to two services on purpose: each file must hold its own copy, with
    // no mixing between them.
    bridge->CallVoid(std::string(Sim::AppsflyerClass), "sendEvent", {pk::NativeArg::Text("af_Level"), pk::NativeArg::Object({{"Level", 2}})});
    bridge->CallVoid(std::string(Sim::FirebaseClass), "logEvent", {pk::NativeArg::Text("af_Level"), pk::NativeArg::Object({{"Level", 2}})});
    bridge->CallVoid(std::string(Sim::FirebaseClass), "setUserProperty", {pk::NativeArg::Text("Source"), pk::NativeArg::Text("x")});
    bridge->CallVoid(std::string(Sim::FacebookClass), "logAppEvent", {pk::NativeArg::Text("fb_Level")});

    // Access through at throws when the file has no lines, so a service that wrote nothing fails
    // the test instead of reading past the end.
    EXPECT_EQ(Analytics("appsflyer").at(0)["event"], "af_Level");
    const auto firebase = Analytics("firebase");
    ASSERT_EQ(firebase.size(), 2u);
    EXPECT_EQ(firebase[0]["properties"]["Level"], 2);
    // Setting a user property adds a line of its own to the same file as the events.
    EXPECT_EQ(firebase[1]["user_properties"]["Source"], "x");
    EXPECT_EQ(Analytics("facebook").at(0)["event"], "fb_Level");
}

TEST_F(SimulatedJavaSideTest, the_platform_helper_answers_the_country_and_quits_with_a_pause) {
    settings.countryCode = "FR";
    Start();
    const std::string helper(Sim::HelperClass);
    EXPECT_EQ(bridge->CallText(helper, "GetCountryCode"), "FR");
    bridge->CallVoid(helper, "Quit");
    // The call does not stop the engine on the spot. The request takes effect in the frame at 0.1,
    // and by the end of the next frame exactly one pause has been delivered.
    EXPECT_FALSE(engine.QuitRequested());
    FrameAt(0.1);
    EXPECT_TRUE(engine.QuitRequested());
    FrameAt(0.2);
    EXPECT_EQ(trail, std::vector<std::string>{"pause"});
}

TEST_F(SimulatedJavaSideTest, unknown_methods_are_not_found) {
    Start();
    // The Java side is asked directly here, because the bridge would turn a missing method into a
    // neutral answer and hide the found flag.
    pk::NativeCall call{kAds, "showOfferwall", {}, pk::NativeResultKind::None};
    EXPECT_FALSE(java->Invoke(call).found);
    call.javaClass = "com.example.Other";
    EXPECT_FALSE(java->Invoke(call).found);
}

TEST(HapticsStandIn, records_impacts_and_logs_them_through_the_current_bridge) {
    const auto folder = TestFolder();
    pk::NativeBridge bridge(nullptr, folder / "calls.jsonl");
    // Haptics is not given a bridge; it looks up the current one when an impact happens. This
    // bridge has no Java side, yet its log is still written.
    pk::NativeBridge::SetCurrent(&bridge);
    pk::Haptics haptics(false);
    haptics.Impact(pk::HapticImpact::Light);
    haptics.Impact(pk::HapticImpact::Heavy);
    // Cleared again so that later tests do not start with a current bridge left over from this
    // one.
    pk::NativeBridge::SetCurrent(nullptr);
    EXPECT_EQ(haptics.Impacts(), (std::vector<pk::HapticImpact>{pk::HapticImpact::Light, pk::HapticImpact::Heavy}));
    const auto lines = JsonLinesOf(folder / "calls.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "haptics");
    EXPECT_EQ(lines[0]["impact"], "light");
    // This test has no fixture, so it removes its folder itself.
    std::filesystem::remove_all(folder);
}

} // namespace
