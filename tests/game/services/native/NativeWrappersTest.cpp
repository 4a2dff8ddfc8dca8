/*
 * Checks the wrappers between the game and the Java side in both directions. Outgoing calls are
 * read back from the recorded call log, and incoming messages are posted to a named object and
 * arrive with the next frame. The wrappers keep their callbacks in static slots: an ad close or a
 * login uses its callback up, while impression and load listeners stay registered. Bad input must
 * not escape as an exception; depending on the message it is answered with "fail", dropped with a
 * log line, or ignored while the request keeps waiting.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/services/native/FirebaseSDK.h"
#include "game/services/native/NativeInvoke.h"
#include "game/services/native/ThinkingAnalyticsSDK.h"
#include "platform/storage/Resources.h"

#include <fstream>

#include <ostream>

namespace {

class NativeWrappersTest : public ServicesFixture {
protected:
    // The Java side is started here, so a test can call a wrapper straight away.
    NativeWrappersTest() { StartJava(); }

    // Delivers a message to the named object as the Java side would.
    void Deliver(const std::string& object, const std::string& method, const std::string& argument) {
        bridge->Post({object, method, argument});
        // Posting only queues the message. The frame hands it over, so its effects can be checked
        // as soon as this returns.
        Frame();
    }
};

// --- ad mediation -------------------------------------------------------------

TEST_F(NativeWrappersTest, the_initialisation_text_holds_what_the_mediation_needs) {
    // The text is compared exactly, so key order and spacing count. Each mediation gets its own
    // set of keys, and an unknown name gives an empty object instead of an error.
    EXPECT_EQ(AdvertisingProxy::GetInitParams(AdsNative::Ironsource), R"({"AppID":""})");
    EXPECT_EQ(AdvertisingProxy::GetInitParams(AdsNative::Admob), R"({"AppID":"","RewardUnitID":"","InterstitialID":"","BannerID":""})");
    EXPECT_EQ(AdvertisingProxy::GetInitParams("Other"), "{}");

    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    const auto call = Calls().back();
    EXPECT_EQ(call["method"], "initialize");
    // The call log does not repeat a setting's value but records whether there is one, as
    // "[empty]" or "[set]". The mediation name is logged as it is.
    EXPECT_EQ(call["args"], nlohmann::json::parse(R"([{"AppID": "[empty]"}, "Ironsource"])"));
    ASSERT_NE(engine.Find("AdvertisingProxy"), nullptr);
    // Messages are addressed to the object by its name, so it has to outlive a change of scene or
    // later closes would find no receiver.
    EXPECT_TRUE(engine.IsPersistent(*engine.Find("AdvertisingProxy")));
}

TEST_F(NativeWrappersTest, a_close_answers_its_request_once) {
    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    std::vector<std::string> answers;
    AdvertisingProxy::ShowRewardAds([&](const std::string& s) { answers.push_back(s); }, "AdRevive");
    Deliver("AdvertisingProxy", "OnRewardAdClose", R"({"Placement":"AdRevive","Status":"succ","Mediation":"Ironsource"})");
    // The first close used up the waiting callback, so an identical second one finds nothing to
    // answer.
    Deliver("AdvertisingProxy", "OnRewardAdClose", R"({"Placement":"AdRevive","Status":"succ","Mediation":"Ironsource"})");
    EXPECT_EQ(answers, std::vector<std::string>{"succ"});
}

TEST_F(NativeWrappersTest, an_unreadable_close_answers_fail_and_frees_the_slot) {
    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    std::vector<std::string> answers;
    AdvertisingProxy::ShowInterstitialAds([&](const std::string& s) { answers.push_back(s); }, "PauseInterstitial");
    pk::Log::Capture capture;
    Deliver("AdvertisingProxy", "OnInterstitialAdClose", "{not json");
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    // The slot must be empty after a bad message as well, or the next close would answer a request
    // that is already finished.
    EXPECT_FALSE(AdvertisingProxy::_onInterstitialAdCloseDelegate);
    EXPECT_TRUE(capture.Contains("unreadable interstitial close", pk::LogLevel::Error));
    // A status of the wrong kind is unreadable too.
    AdvertisingProxy::ShowInterstitialAds([&](const std::string& s) { answers.push_back(s); }, "PauseInterstitial");
    // This is valid JSON, but the status is a number where text is expected, so it takes the same
    // path as broken JSON and ends in "fail".
    Deliver("AdvertisingProxy", "OnInterstitialAdClose", R"({"Status":1})");
    EXPECT_EQ(answers, (std::vector<std::string>{"fail", "fail"}));
}

// The close answers the waiting request whatever placement it names; only a
// differing name is logged.
TEST_F(NativeWrappersTest, a_close_is_acted_on_whatever_its_placement) {
    // A request for "AdRevive", the placement its close names, and whether the difference should
    // be logged. An empty placement names nothing and gives no warning.
    struct Case {
        const char* name;
        bool rewarded;
        const char* closePlacement;
        const char* status;
        bool warned;
    };
    const Case cases[] = {
        {"rewarded, same placement", true, "AdRevive", "succ", false},
        {"rewarded, another placement", true, "DefaultRewarded", "succ", true},
        {"rewarded, no placement", true, "", "fail", false},
        {"interstitial, same placement", false, "AdRevive", "succ", false},
        {"interstitial, another placement", false, "DefaultInterstitial", "fail", true},
    };
    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> answers;
        // The callback refers to this pass's list. That works because the close is delivered
        // before the pass ends, which also leaves the slot free for the next case.
        const auto record = [&](const std::string& s) { answers.push_back(s); };
        if (c.rewarded) AdvertisingProxy::ShowRewardAds(record, "AdRevive");
        else AdvertisingProxy::ShowInterstitialAds(record, "AdRevive");
        // A fresh capture for each case keeps a warning from an earlier case from satisfying this
        // one.
        pk::Log::Capture capture;
        Deliver("AdvertisingProxy", c.rewarded ? "OnRewardAdClose" : "OnInterstitialAdClose",
                nlohmann::json{{"Placement", c.closePlacement}, {"Status", c.status}}.dump());
        EXPECT_EQ(answers, std::vector<std::string>{c.status});
        EXPECT_EQ(capture.Contains(std::string("close for \"") + c.closePlacement + "\" while \"AdRevive\"", pk::LogLevel::Warning), c.warned);
    }
}

TEST_F(NativeWrappersTest, a_later_show_replaces_the_unanswered_callback) {
    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    std::vector<std::string> answers;
    AdvertisingProxy::ShowRewardAds([&](const std::string& s) { answers.push_back("first " + s); }, "AdRevive");
    // The proxy drops the first callback without calling it. Answering a replaced request with
    // "fail" is left to the caller, as the ad manager does.
    AdvertisingProxy::ShowRewardAds([&](const std::string& s) { answers.push_back("second " + s); }, "AdHammer");
    Deliver("AdvertisingProxy", "OnRewardAdClose", R"({"Placement":"AdHammer","Status":"succ"})");
    // The second request was answered by the close before this one, so this message must reach
    // neither callback.
    Deliver("AdvertisingProxy", "OnRewardAdClose", R"({"Placement":"AdRevive","Status":"fail"})");
    EXPECT_EQ(answers, std::vector<std::string>{"second succ"});
}

// The message that arrives, the ad type the native side writes in it, and the type the listeners
// should see.
struct ImpressionCase {
    const char* name;
    const char* message;
    const char* nativeType;
    const char* seen;
};
void PrintTo(const ImpressionCase& c, std::ostream* os) { *os << c.name; }

class ImpressionTypes : public NativeWrappersTest, public ::testing::WithParamInterface<ImpressionCase> {};

TEST_P(ImpressionTypes, reach_the_listeners_under_the_games_name) {
    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    std::vector<std::string> seen;
    // The type, mediation and value are joined into one string. std::to_string prints six
    // decimals, so 0.5 becomes "0.500000".
    auto listener = [&](const AdImpressionData& d) { seen.push_back(d.AdsType + "/" + d.Mediation + "/" + std::to_string(d.Value)); };
    // One listener is registered for all three kinds of ad, and the single entry expected below
    // shows that a message reaches the listeners of its own kind and no others. The null first
    // argument means that loads are not listened to.
    AdvertisingProxy::RegisterRewardListener(nullptr, listener);
    AdvertisingProxy::RegisterInterstitialListener(nullptr, listener);
    AdvertisingProxy::RegisterBannerListener(nullptr, listener);
    Deliver("AdvertisingProxy", GetParam().message,
            std::string(R"({"AdsType":")") + GetParam().nativeType + R"(","Mediation":"net","Value":0.5})");
    EXPECT_EQ(seen, std::vector<std::string>{std::string(GetParam().seen) + "/net/0.500000"});
}

// A type is renamed when it belongs to the kind of message that carries it. "rewarded_video"
// becomes "Rewarded" in a rewarded message but stays unchanged in a banner message, as does any
// unknown text.
INSTANTIATE_TEST_SUITE_P(Cases, ImpressionTypes,
                         ::testing::Values(ImpressionCase{"rewarded", "OnRewardAdImpression", "rewarded_video", "Rewarded"},
                                           ImpressionCase{"interstitial", "OnInterstitialAdImpression", "interstitial", "Interstitial"},
                                           ImpressionCase{"banner", "OnBannerImpression", "banner", "Banner"},
                                           ImpressionCase{"other_text_unchanged", "OnRewardAdImpression", "video", "video"},
                                           ImpressionCase{"kind_of_another_ad", "OnBannerImpression", "rewarded_video", "rewarded_video"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeWrappersTest, an_impression_that_cannot_be_read_or_whose_listener_fails_is_dropped) {
    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    int calls = 0;
    // The counter goes up before the throw, so it tells a listener that failed apart from one that
    // was never called.
    AdvertisingProxy::RegisterRewardListener(nullptr, [&](const AdImpressionData&) {
        ++calls;
        throw std::runtime_error("listener broke");
    });
    pk::Log::Capture capture;
    // Text in place of a number makes the message unreadable, and it is dropped before a listener
    // hears of it.
    Deliver("AdvertisingProxy", "OnRewardAdImpression", R"({"Value":"much"})");
    EXPECT_EQ(calls, 0);
    // Leaving the value out is allowed, so this message does reach the listener. The exception the
    // listener throws is caught and logged and does not leave the frame.
    Deliver("AdvertisingProxy", "OnRewardAdImpression", R"({"AdsType":"rewarded_video"})");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.Contains("impression message dropped: AdImpressionData: Value is not a number"));
    EXPECT_TRUE(capture.Contains("impression message dropped: listener broke"));
}

TEST_F(NativeWrappersTest, loaded_listeners_hear_every_load_and_missing_actions_add_nothing) {
    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    std::vector<std::string> loads;
    AdvertisingProxy::RegisterInterstitialListener([&](const std::string& id) { loads.push_back(id); }, nullptr);
    AdvertisingProxy::RegisterInterstitialListener(nullptr, nullptr);
    // A null action is not stored, so nothing empty can be called later. The exact counts also
    // require that no listener from an earlier test is still registered.
    EXPECT_EQ(AdvertisingProxy::_onInterstitialAdLoadedDelegate.size(), 1u);
    EXPECT_TRUE(AdvertisingProxy::_onInterstitialAdImpressionDelegate.empty());
    Deliver("AdvertisingProxy", "OnInterstitialAdLoaded", "id-1");
    EXPECT_EQ(loads, std::vector<std::string>{"id-1"});
}

// --- tables to Java objects ----------------------------------------------------

TEST_F(NativeWrappersTest, tables_become_json_objects_and_a_table_that_cannot_is_sent_as_null) {
    NativeTable table;
    table.Set("text", std::string("a"));
    table.Set("int", std::int32_t{3});
    // 2 to the power 40 is 1099511627776, too large for 32 bits, so a value cut down on the way
    // would not match.
    table.Set("long", std::int64_t{1} << 40);
    // 0.5 is exact in binary, so widening it from float to double still gives an equal number.
    table.Set("float", 0.5f);
    table.Set("bool", true);
    // An empty optional and a null pointer both become JSON null, and their keys stay in the
    // object.
    table.Set("none", std::optional<double>());
    table.Set("null", nullptr);
    const auto arg = NativeInvoke::ConvertDictionaryToJsonObject(&table);
    ASSERT_NE(arg.AsObject(), nullptr);
    EXPECT_EQ(*arg.AsObject(),
              nlohmann::json::parse(R"({"text":"a","int":3,"long":1099511627776,"float":0.5,"bool":true,"none":null,"null":null})"));

    EXPECT_TRUE(NativeInvoke::ConvertDictionaryToJsonObject(nullptr).IsNull());

    NativeTable broken;
    // These two bytes are not valid UTF-8, which the JSON library refuses to write out. The
    // failure is logged and the whole table becomes null; a partly filled object is not sent.
    broken.Set("name", std::string("\xff\xfe"));
    pk::Log::Capture capture;
    EXPECT_TRUE(NativeInvoke::ConvertDictionaryToJsonObject(&broken).IsNull());
    EXPECT_TRUE(capture.Contains("ThinkingAnalytics: unexpected exception: ", pk::LogLevel::Error));

    AppsflyerSDK::SendEvent("af_x", nullptr);
    FirebaseSDK::LogEvent("bad", &broken);
    const auto calls = Calls();
    // An event still goes out when its table is absent or cannot be converted, with null as its
    // second argument.
    EXPECT_TRUE(calls[calls.size() - 2]["args"][1].is_null());
    EXPECT_TRUE(calls.back()["args"][1].is_null());
}

// --- attribution, consent, Facebook ----------------------------------------------

class RecordingDelegate : public AppsflyerConversionDelegate {
public:
    // Each method adds its own prefix, so one list shows which method was called, with what text
    // and in what order.
    void OnConversionDataSuccess(const std::string& d) override { seen.push_back("success " + d); }
    void OnConversionDataFail(const std::string& d) override { seen.push_back("fail " + d); }
    void OnAppOpenAttribution(const std::string& d) override { seen.push_back("open " + d); }
    void OnAppOpenAttributionFailure(const std::string& d) override { seen.push_back("open-fail " + d); }
    std::vector<std::string> seen;
};

TEST_F(NativeWrappersTest, appsflyer_starts_with_the_installations_own_id_and_passes_answers_on) {
    auto delegate = std::make_shared<RecordingDelegate>();
    AppsflyerSDK::Initialize(delegate);
    const std::string id = prefs.GetString(NativeInvoke::InstallIdKey, "");
    // The id is created on first use and saved in the preferences, and later calls must return the
    // saved one.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(NativeInvoke::DeviceUniqueIdentifier(), id);  // made once, then kept

    const auto calls = Calls();
    // The lines below index the last two calls, so a shorter log has to stop the test here.
    ASSERT_GE(calls.size(), 2u);
    // The user id has to be handed over before initialize, and these two calls must be the last
    // ones made.
    EXPECT_EQ(calls[calls.size() - 2]["method"], "setCustomerUserId");
    EXPECT_EQ(calls[calls.size() - 2]["args"][0], id);
    EXPECT_EQ(calls.back()["method"], "initialize");
    EXPECT_EQ(calls.back()["args"][0], "[empty]");

    // Each message name leads to one delegate method, and its text is passed on unchanged, whether
    // it is JSON or not.
    Deliver("AppsflyerSDK", "OnConversionDataSuccess", "{}");
    Deliver("AppsflyerSDK", "OnConversionDataFail", "timeout");
    Deliver("AppsflyerSDK", "OnAppOpenAttribution", "a");
    Deliver("AppsflyerSDK", "OnAppOpenAttributionFailure", "b");
    EXPECT_EQ(delegate->seen, (std::vector<std::string>{"success {}", "fail timeout", "open a", "open-fail b"}));
}

TEST_F(NativeWrappersTest, the_consent_answer_reaches_its_handler_when_one_is_set) {
    WenloUtils::Initialize();
    Deliver("WenloUtils", "TrackATT", "denied");  // no handler: nothing
    std::string consent;
    // The handler can be set after Initialize. It receives the consent text exactly as the message
    // carried it.
    WenloUtils::Delegate.OnATTTrackDelegate = [&](const std::string& c) { consent = c; };
    Deliver("WenloUtils", "TrackATT", "authorized");
    EXPECT_EQ(consent, "authorized");
}

TEST_F(NativeWrappersTest, facebook_answers_are_single_use_and_unreadable_user_info_keeps_waiting) {
    FacebookSDK::Initialize();
    std::vector<std::string> seen;
    FacebookSDK::Login([&](const std::string& channel) { seen.push_back("login " + channel); });
    FacebookSDK::getUserInfo([&](const FBUserInfo& info) { seen.push_back("info " + info.Name); });
    Deliver("FacebookSDK", "OnGetUserInfo", "oops");
    // An unreadable user info message leaves the callback in place, unlike an unreadable ad close,
    // which answers "fail" and frees its slot. The good answer that follows can then still be
    // delivered.
    EXPECT_TRUE(FacebookSDK::OnComplateUserInfoDelegate);
    Run(1);  // the simulated answers come
    // The login was answered during the run above, so this second answer must find no callback.
    Deliver("FacebookSDK", "OnComplateLogin", "again");
    EXPECT_EQ(seen, (std::vector<std::string>{"login facebook", "info Sim Player"}));
    EXPECT_EQ(FacebookSDK::GetUserID(), "sim-facebook-user");
}

TEST_F(NativeWrappersTest, the_main_service_starts_identified_and_tracking) {
    ThinkingAnalyticsSDK::Initialize();
    ThinkingAnalyticsSDK::UserAdd("Coins", std::int32_t{5});
    ThinkingAnalyticsSDK::Track("Plain");
    std::vector<std::string> methods;
    for (const auto& c : Calls()) methods.push_back(c["method"]);
    // The list covers every recorded call, so it fixes the order and shows that nothing else was
    // sent: the service is initialized, then identified, then tracking is switched on, before any
    // event.
    EXPECT_EQ(methods, (std::vector<std::string>{"initialize", "identify", "enableAutoTrack", "userAdd", "track"}));
    EXPECT_EQ(Calls()[0]["args"], nlohmann::json::parse(R"(["[empty]", "[empty]"])"));
    // A single name and number is wrapped in an object before it is sent.
    EXPECT_EQ(Calls()[3]["args"][0], nlohmann::json::parse(R"({"Coins": 5})"));
    // An event without properties is sent with its name alone, not with a null second argument.
    EXPECT_EQ(Calls()[4]["args"].size(), 1u);
}

// --- settings with values: they reach the Java side, never a log -----------------

class RecordingJava : public pk::NativeJavaSide {
public:
    // Takes the place of the Java side and keeps each argument as text, exactly as Java would
    // receive it and without the masking used in the call log.
    pk::NativeAnswer Invoke(const pk::NativeCall& call) override {
        for (const auto& a : call.args) args.push_back(a.AsText());
        return {};
    }
    std::vector<std::string> args;
};

TEST_F(NativeWrappersTest, keys_and_the_server_address_are_never_written_to_the_call_log) {
    const auto root = folder / "assets";
    std::filesystem::create_directories(root / "Settings");
    std::ofstream(root / "Settings" / "IronsourceSetting.json") << R"({"android": {"AppID": "iron-SECRET1"}})";
    std::ofstream(root / "Settings" / "AppsflyerSetting.json") << R"({"AppKey": "af-SECRET2"})";
    std::ofstream(root / "Settings" / "ThinkingAnalyticsSetting.json") << R"({"AppKey": "ta-SECRET3", "ServerUrl": "https://SECRET4.example"})";
    // The settings are read when a wrapper initializes, so the files and the new root must be in
    // place first. Every made-up value shares one marker word, which lets a single search of the
    // log cover them all.
    pk::Resources::SetRoot(root);
    RecordingJava recording;
    bridge->SetJavaSide(&recording);

    AdvertisingProxy::Initialize(AdsNative::Ironsource);
    AppsflyerSDK::Initialize(nullptr);
    ThinkingAnalyticsSDK::Initialize();
    // The resource root is shared by the whole process, so it goes back to the real assets before
    // the checks.
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);

    // The full values must have reached the Java side; otherwise a wrapper that sent nothing would
    // pass the log check as well.
    EXPECT_NE(std::find(recording.args.begin(), recording.args.end(), R"({"AppID":"iron-SECRET1"})"), recording.args.end());
    EXPECT_NE(std::find(recording.args.begin(), recording.args.end(), "af-SECRET2"), recording.args.end());
    EXPECT_NE(std::find(recording.args.begin(), recording.args.end(), "https://SECRET4.example"), recording.args.end());
    const std::string log = FileText(folder / "native" / "calls.jsonl");
    EXPECT_EQ(log.find("SECRET"), std::string::npos);
    // Finding the masked form proves that the call was logged, so the absence of the values above
    // is not due to an empty log.
    EXPECT_NE(log.find(R"({"AppID":"[set]"})"), std::string::npos);
}

TEST_F(NativeWrappersTest, a_missing_settings_asset_is_logged_and_the_call_goes_out_empty) {
    // This folder holds no settings, so the lookup fails. The failure is logged as an error, and
    // the service is still initialized with empty values.
    pk::Resources::SetRoot(folder);
    pk::Log::Capture capture;
    ThinkingAnalyticsSDK::Initialize();
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    EXPECT_TRUE(capture.Contains("\"Settings/ThinkingAnalyticsSetting\" is missing", pk::LogLevel::Error));
    EXPECT_EQ(Calls()[0]["args"], nlohmann::json::parse(R"(["[empty]", "[empty]"])"));
}

} // namespace
