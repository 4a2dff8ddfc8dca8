/*
 * Checks what the analytics hub sends to each service by reading the lines the simulated Java side
 * writes. Game code calls the hub directly, or changes the bag, whose changes LogEventItem turns
 * into events; the hub then decides which services get an event and under which names. Level
 * events also read the steps left and the deadlock state through callbacks, which here point at
 * two fields of the fixture. Milestones depend on lists loaded from a data file, checked by the
 * last test. Tests compare whole event lists or property objects where an extra entry would be
 * wrong.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/core/config/cfgStores.h"
#include "game/core/events/EventMgr.h"
#include "game/player/Bag.h"
#include "game/player/ChallengeLevel.h"
#include "game/services/analytics/LogEventItem.h"
#include "game/services/analytics/LogEventLogin.h"
#include "game/services/analytics/SDKAppsFlyerDelegate.h"

#include <chrono>

#include <ostream>

namespace {

using std::chrono::hours;

class LogEventTest : public ServicesFixture {
protected:
    // The lambdas read the fields at the moment an event is built, so a test can change steps
    // between two calls. The Java side has to run before the first event, or there would be no
    // lines to read.
    LogEventTest() {
        StartJava();
        LogEvent::I().SetLevelSource({[this] { return steps; }, [this] { return deadlocked; }});
    }

    // Bound after the base constructor has disposed of the previous hub, so no state from an
    // earlier test is carried over.
    LogEvent& hub = LogEvent::I();
    std::int32_t steps = 0;
    bool deadlocked = false;
};

TEST_F(LogEventTest, the_level_start_reaches_the_main_service_and_appsflyer_but_never_firebase) {
    DB::User->MaxLv(7);
    DB::Track->PlayDays(1);
    steps = 24;
    hub.Level_Start(false, 1007);

    const auto start = Last("thinkinganalytics", "Level_Start");
    ASSERT_TRUE(start.is_object());
    // The whole object is compared, so an unexpected extra property fails too. LevelDataID is the
    // argument 1007, Level_ID is the player's MaxLv of 7, and Steps comes from the level source.
    EXPECT_EQ(start["properties"], nlohmann::json::parse(
                                       R"({"LevelDataID":1007,"Steps":24,"GameType":"Normal","LevelType":"New","Level_ID":7,"IsNew":true})"));
    EXPECT_TRUE(Has(Events("appsflyer"), "Level_Start"));
    EXPECT_FALSE(Has(Events("firebase"), "Level_Start"));

    // Its timers make the level's end carry the time played.
    clock.Advance(30);
    hub.Level_Victory(1007, 12, 1, 0, 3);
    const auto victory = Last("thinkinganalytics", "Level_Victory");
    // The start event also began timing Level_Victory, so the 30 seconds the clock moved come back
    // as its duration. Last skips the timeEvent lines that set up such timers.
    EXPECT_NEAR(victory["properties"]["#duration"].get<double>(), 30, 1e-6);
    EXPECT_EQ(victory["properties"]["ModelNum"], 12);
    EXPECT_EQ(victory["properties"]["StarNum"], 3);
    EXPECT_EQ(victory["properties"]["Steps"], 24);
    EXPECT_FALSE(Has(Events("appsflyer"), "Level_Victory"));
}

TEST_F(LogEventTest, a_repeated_level_and_a_challenge_level_say_so) {
    DB::User->MaxLv(10);
    // The challenge id equals MaxLv, which makes the game type "Challenge"; the test above sets no
    // challenge id and gets "Normal". The first argument of Level_Start chooses between "Continue"
    // and "New".
    DB::ChallengeLevel->ChallengeLevelID(10);
    hub.Level_Start(true, 3);
    const auto start = Last("thinkinganalytics", "Level_Start");
    EXPECT_EQ(start["properties"]["LevelType"], "Continue");
    EXPECT_EQ(start["properties"]["GameType"], "Challenge");
    EXPECT_EQ(start["properties"]["IsNew"], false);
}

TEST_F(LogEventTest, revive_and_reset_reach_all_three_services) {
    hub.Level_Revive("Ads");
    // The reset type follows from the steps left: at 0 the player ran out, with 3 left the reset
    // was chosen. Last returns the newest matching line, so the second check sees the second
    // reset.
    steps = 0;
    hub.Level_Reset();
    for (const char* service : {"thinkinganalytics", "appsflyer", "firebase"}) {
        EXPECT_TRUE(Has(Events(service), "Level_Revive")) << service;
        EXPECT_TRUE(Has(Events(service), "Level_Reset")) << service;
    }
    EXPECT_EQ(Last("firebase", "Level_Revive")["properties"]["ReviveType"], "Ads");
    EXPECT_EQ(Last("thinkinganalytics", "Level_Reset")["properties"]["ResetType"], "StepOutReset");
    steps = 3;
    hub.Level_Reset();
    EXPECT_EQ(Last("thinkinganalytics", "Level_Reset")["properties"]["ResetType"], "SettingReset");
}

TEST_F(LogEventTest, quitting_reports_the_steps_left_and_a_deadlock) {
    steps = 5;
    deadlocked = true;
    hub.Level_Quit(4, 20, 8);
    // The steps come from the level source and not from the arguments, and QuitType carries the
    // deadlock flag as a boolean.
    const auto quit = Last("thinkinganalytics", "Level_Quit")["properties"];
    EXPECT_EQ(quit["ModelResidual"], 8);
    EXPECT_EQ(quit["Steps"], 5);
    EXPECT_EQ(quit["QuitType"], true);
}

// The attribution list is expected from both AppsFlyer and Firebase, while Facebook gets the same
// events under its own prefix. The lists hold the events in sending order.
struct MilestoneCase {
    const char* name;
    std::int32_t level;
    std::vector<std::string> attribution;
    std::vector<std::string> facebook;
};
void PrintTo(const MilestoneCase& c, std::ostream* os) { *os << c.name; }

class LevelMilestones : public LogEventTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(LevelMilestones, send_the_numbered_pair_only_for_listed_values) {
    // The plain event goes out for each level; the numbered one is added only when the level is in
    // the hub's list. Level 25 gives af_Level and af_Level_25, level 26 only af_Level.
    hub.AF_Level(GetParam().level);
    EXPECT_EQ(Events("appsflyer"), GetParam().attribution);
    EXPECT_EQ(Events("firebase"), GetParam().attribution);
    EXPECT_EQ(Events("facebook"), GetParam().facebook);
    EXPECT_EQ(Last("appsflyer", "af_Level")["properties"]["Level"], GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelMilestones,
                         ::testing::Values(MilestoneCase{"level_25_listed", 25, {"af_Level", "af_Level_25"}, {"fb_Level", "fb_Level_25"}},
                                           MilestoneCase{"level_26_not_listed", 26, {"af_Level"}, {"fb_Level"}},
                                           MilestoneCase{"level_2100_last", 2100, {"af_Level", "af_Level_2100"}, {"fb_Level", "fb_Level_2100"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogEventTest, a_facebook_filter_can_hold_back_the_numbered_event) {
    // The filter gets the full Facebook name with prefix and number, and returning true drops that
    // event. The plain fb_Level and the AppsFlyer pair are not affected.
    hub.TrackArrayAF("Level", 3, {3}, [](const std::string& name) { return name == "fb_Level_3"; });
    EXPECT_EQ(Events("facebook"), std::vector<std::string>{"fb_Level"});
    EXPECT_EQ(Events("appsflyer"), (std::vector<std::string>{"af_Level", "af_Level_3"}));
}

// --- the bag -------------------------------------------------------------------

class ItemTrackerTest : public LogEventTest {
protected:
    ItemTrackerTest() {
        // Listeners are cleared before Init, because one left from an earlier test would send each
        // bag event a second time.
        EventMgr::Clear();
        LogEventItem::Init();
    }
};

TEST_F(ItemTrackerTest, the_tenth_hammer_reaches_its_milestone_and_the_eleventh_does_not) {
    // Twenty hammers are enough for all eleven uses. SetProp is not a use, so the count towards
    // the milestone starts at 0.
    DB::Bag->SetProp(PropID::Hammer, 20);
    for (int i = 0; i < 9; ++i) DB::Bag->Modify(PropID::Hammer, -1, "");
    DB::Bag->Modify(PropID::Hammer, -1, "Game");

    const auto use = Last("thinkinganalytics", "Item_Use");
    // For a use, ItemNum is the running total of uses and not the size of this change. The Hammer
    // user property is what is left, 20 - 10, which happens to be 10 as well.
    EXPECT_EQ(use["properties"]["ItemNum"], 10);
    EXPECT_EQ(use["properties"]["Type"], "Hammer");
    EXPECT_EQ(use["user_properties"]["Hammer"], 10);
    EXPECT_EQ(Lines("thinkinganalytics").back()["user_properties"]["UseHammerNum"], 10);
    // The list has a single group of events after ten uses, so the first nine raised the total
    // without being reported.
    EXPECT_EQ(Events("appsflyer"), (std::vector<std::string>{"Item_Use", "af_hint", "af_hint_10"}));
    EXPECT_EQ(Events("facebook"), (std::vector<std::string>{"fb_hint", "fb_hint_10"}));

    DB::Bag->Modify(PropID::Hammer, -1, "Game");
    // The eleventh use adds Item_Use and af_hint but no numbered event, since 11 is not among the
    // listed values 10, 15, 20 and 25.
    EXPECT_EQ(Events("appsflyer"), (std::vector<std::string>{"Item_Use", "af_hint", "af_hint_10", "Item_Use", "af_hint"}));
    EXPECT_EQ(Events("facebook"), (std::vector<std::string>{"fb_hint", "fb_hint_10", "fb_hint"}));
}

TEST_F(ItemTrackerTest, gold_changes_send_coin_events_and_keep_the_totals) {
    DB::Bag->SetProp(PropID::Money, 100);
    DB::Bag->Modify(PropID::Money, 0, "Shop");
    // Neither setting the amount nor a change of 0 writes a line, not even a user property.
    EXPECT_TRUE(Lines("thinkinganalytics").empty());

    DB::Bag->Modify(PropID::Money, -30, "Revive");
    const auto use = Last("thinkinganalytics", "Coins_Use")["properties"];
    // The amount after the change is 100 - 30 = 70. CoinNum is the size of the change without its
    // sign; the event name tells a use from a gain.
    EXPECT_EQ(use["Current_Money"], 70);
    EXPECT_EQ(use["CoinNum"], 30);
    EXPECT_EQ(use["Type"], "Revive");
    EXPECT_EQ(Lines("thinkinganalytics").back()["user_properties"]["Money"], 70);
    EXPECT_EQ(DB::Track->TotalUseGoldNum(), 30);

    DB::Bag->Modify(PropID::Money, 50, "LevelChest");
    EXPECT_EQ(Last("thinkinganalytics", "Coins_Get")["properties"]["CoinNum"], 50);
    // The 100 coins from SetProp are not in this total; only the gain of 50 through Modify is.
    EXPECT_EQ(DB::Track->TotalGetGoldNum(), 50);
    EXPECT_TRUE(Events("appsflyer").empty());  // coins stay with the main service
}

TEST_F(ItemTrackerTest, energy_and_stars_only_update_their_user_property) {
    DB::Bag->Modify(PropID::Energy, -1, "Level");
    DB::Bag->Modify(PropID::Star, 3, "Victory");
    EXPECT_TRUE(Events("thinkinganalytics").empty());
    // The last line was written for the stars but still carries the energy, so one line is enough
    // to check both. Energy is the default 5 minus 1.
    const auto last = Lines("thinkinganalytics").back()["user_properties"];
    EXPECT_EQ(last["Energy"], 4);
    EXPECT_EQ(last["Star"], 3);
}

TEST_F(ItemTrackerTest, a_gained_item_sends_item_get_with_the_increase) {
    DB::Bag->Modify(PropID::Back, 2, "AdRewardItem");
    const auto get = Last("thinkinganalytics", "Item_Get")["properties"];
    EXPECT_EQ(get["ItemType"], "Back");
    // Unlike the total in Item_Use, ItemNum is here the increase of this one change.
    EXPECT_EQ(get["ItemNum"], 2);
    EXPECT_EQ(get["Type"], "AdRewardItem");
}

// --- events are built one at a time -----------------------------------------------

TEST_F(LogEventTest, one_event_being_built_never_takes_the_parameters_of_another) {
    // The inner event is built and sent while the outer one is still open. With one shared
    // parameter set, b would end up in Outer or a in Inner.
    auto outer = hub.Track("Outer").Add("a", 1);
    hub.Track("Inner").Add("b", 2).Send(false);
    outer.Send(false);
    EXPECT_EQ(Last("thinkinganalytics", "Inner")["properties"], nlohmann::json::parse(R"({"b":2})"));
    EXPECT_EQ(Last("thinkinganalytics", "Outer")["properties"], nlohmann::json::parse(R"({"a":1})"));
}

TEST_F(LogEventTest, adding_a_key_again_replaces_its_value_and_enumerations_go_by_name) {
    // The second value for k may be of another type than the first. An empty optional is sent as
    // null instead of being left out.
    hub.Track("E").Add("k", 1).Add("k", "two").Add("place", AdRewardPlace::AdRevive).Add("none", std::optional<double>()).Send(false);
    EXPECT_EQ(Last("thinkinganalytics", "E")["properties"], nlohmann::json::parse(R"({"k":"two","place":"AdRevive","none":null})"));
}

// --- purchases -------------------------------------------------------------------

TEST_F(LogEventTest, only_listed_purchases_send_their_priced_event) {
    cfgStores listed;
    // The id holds one product id per store, separated by a bar. The event name uses the first
    // part and adds the price, and the property keyed by that part holds the price as a number.
    listed.id = "com.sorrelbay.cn.google.noads|com.sorrelbay.cn.apple.noads";
    listed.usd = 4.99f;
    hub.AF_Purchase(listed);
    cfgStores other;
    other.id = "com.sorrelbay.cn.google.gold_1|com.sorrelbay.cn.apple.gold_1";
    hub.AF_Purchase(other);
    EXPECT_EQ(Events("appsflyer"), std::vector<std::string>{"af_com.sorrelbay.cn.google.noads_4.99"});
    // The price is a float, and 4.99f widened to double is not exactly 4.99, hence the tolerance.
    EXPECT_NEAR(Last("appsflyer", "af_com.sorrelbay.cn.google.noads_4.99")["properties"]["com.sorrelbay.cn.google.noads"].get<double>(),
                4.99, 1e-5);
}

// --- launches ----------------------------------------------------------------------

class LoginTest : public LogEventTest {
protected:
    LoginTest() {
        // 26 December 2026, 10:00 UTC.
        clock.SetWall(pk::WallClock::time_point(std::chrono::seconds(1798279200)));
    }
    // Plays one start of the app and returns how often the new-day callback ran: 1 on the first
    // launch of a day, 0 on a later one. The callback writes to a local variable, so it must have
    // run by the time this returns.
    int Launch() {
        int newDays = 0;
        LogEventLogin::Init([&] { ++newDays; });
        hub.AF_FirstLogin();
        return newDays;
    }
};

TEST_F(LoginTest, two_launches_on_one_day_count_one_play_day) {
    EXPECT_EQ(Launch(), 1);
    clock.Advance(3600);
    EXPECT_EQ(Launch(), 0);
    const auto events = Events("thinkinganalytics");
    // Only the daily event is held to once a day; the start and first-login events go out at each
    // launch. LoginTime is that of the second launch, an hour after 10:00.
    EXPECT_EQ(std::count(events.begin(), events.end(), "LoginDaily_FirstDay"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Start_Login"), 2);
    const auto attribution = Events("appsflyer");
    EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "af_First_Login"), 2);
    EXPECT_EQ(DB::Track->OpenAppCount(), 2);
    EXPECT_EQ(DB::Track->PlayDays(), 1);
    EXPECT_EQ(DB::Track->dtCurDay.day, 26);
    EXPECT_EQ(DB::Track->LoginTime(), "12/26/2026 11:00:00");
}

TEST_F(LoginTest, the_same_day_a_year_later_is_a_new_day) {
    Launch();
    // No leap day lies between, so 365 days lead to 26 December 2027. Day and month match the last
    // launch, and only a comparison that includes the year sees a new day.
    clock.Advance(365.0 * 24 * 3600);
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(DB::Track->PlayDays(), 2);
    // The value counts days on which the game was played, not days since the install, so it is 2
    // after a year away.
    EXPECT_EQ(Last("thinkinganalytics", "LoginDaily_FirstDay")["properties"]["day"], 2);
}

TEST_F(LoginTest, the_first_launch_ever_sets_the_once_only_user_properties_and_flushes) {
    const int flushes = prefs.FlushCount();
    Launch();
    EXPECT_GT(prefs.FlushCount(), flushes);
    const auto start = Last("thinkinganalytics", "Start_Login")["properties"];
    EXPECT_EQ(start["FirstBegin"], true);
    EXPECT_EQ(start["LogType"], "app");
    const auto user = Lines("thinkinganalytics").back()["user_properties"];
    EXPECT_EQ(user["OpenNum"], 1);
    EXPECT_EQ(user["NowVersion"], LogEventLogin::AppVersion());
    EXPECT_TRUE(user.contains("OSVersion"));
    EXPECT_TRUE(user.contains("PhoneModel"));
    std::vector<std::string> calls;
    for (const auto& line : Lines("thinkinganalytics")) calls.push_back(line["call"]);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "userSetOnce"), 1);
    // Launched again, the player is no longer new. The whole log is read once more, so a count
    // that is still 1 means the second launch sent no userSetOnce.
    Launch();
    calls.clear();
    for (const auto& line : Lines("thinkinganalytics")) calls.push_back(line["call"]);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "userSetOnce"), 1);
}

// --- the install source ------------------------------------------------------------

struct ConversionCase {
    const char* name;
    const char* data;
    const char* source;  // nullptr: none set
};
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ConversionAnswers : public LogEventTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionAnswers, set_the_source_only_for_a_first_launch) {
    pk::Log::Capture capture;
    SDKAppsFlyerDelegate().OnConversionDataSuccess(GetParam().data);
    const auto lines = Lines("thinkinganalytics");
    if (!GetParam().source) {
        // No line at all may be written, so a rejected answer cannot overwrite a source that was
        // set before.
        EXPECT_TRUE(lines.empty());
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["user_properties"]["Source"], GetParam().source);
    }
}

// The flag has to be the JSON boolean true; the text "true" does not count. A first launch without
// a media source sets nothing either.
INSTANTIATE_TEST_SUITE_P(Cases, ConversionAnswers,
                         ::testing::Values(ConversionCase{"first_launch", R"({"is_first_launch":true,"media_source":"net"})", "net"},
                                           ConversionCase{"not_first", R"({"is_first_launch":false,"media_source":"net"})", nullptr},
                                           ConversionCase{"text_true_is_not_true", R"({"is_first_launch":"true","media_source":"net"})", nullptr},
                                           ConversionCase{"no_source", R"({"is_first_launch":true})", nullptr},
                                           ConversionCase{"empty", "", nullptr},
                                           ConversionCase{"malformed", "{is_first_launch", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogEventTest, a_malformed_conversion_answer_is_logged_and_dropped) {
    pk::Log::Capture capture;
    // The array is cut off, so parsing fails. The answer is dropped with one error message and no
    // exception reaches the caller.
    SDKAppsFlyerDelegate().OnConversionDataSuccess("[1,2");
    EXPECT_TRUE(capture.Contains("conversion data is not a JSON object; dropped", pk::LogLevel::Error));
}

// --- ad revenue ----------------------------------------------------------------------

TEST_F(LogEventTest, ad_revenue_goes_to_firebase_only_and_nothing_without_an_impression) {
    // The null call must send nothing, which the count of 1 at the end confirms after the real
    // impression.
    hub.Ads_Impression_FireBase(nullptr);
    AdImpressionData data;
    data.AdsType = "Banner";
    data.Mediation = "net";
    data.AdUnit = "unit";
    data.Value = 0.25f;
    data.Precision = "exact";
    hub.Ads_Impression_FireBase(&data);
    EXPECT_TRUE(Lines("thinkinganalytics").empty());
    const auto revenue = Last("firebase", "ad_impression_revenue")["properties"];
    // The platform and currency are not set on the data in this test. 0.25 has an exact binary
    // form, so the float compares equal to the parsed number.
    EXPECT_EQ(revenue, nlohmann::json::parse(R"({"ad_platform":"AdMob","ad_source":"net","ad_unit_name":"unit",
        "ad_format":"Banner","value":0.25,"currency":"USD","precision":"exact"})"));
    EXPECT_EQ(Events("firebase").size(), 1u);
}

// Uses no fixture, so it sets the resource root itself. The hub is disposed of first so that I()
// makes a new one that reads the file, and again at the end so that later tests do not inherit it.
TEST(LogEventSettings, the_service_lists_come_from_the_data_file) {
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    // Capturing starts before the hub is made, so a complaint about the data file during loading
    // would show up in the entries, which must stay empty.
    pk::Log::Capture capture;
    LogEvent::Dispose();
    LogEvent& hub = LogEvent::I();
    EXPECT_EQ(hub.sFirebaseAnalyticsExclusions, std::vector<std::string>{"Level_Start"});
    EXPECT_EQ(hub._AF_AdRewardAD.size(), 23u);
    EXPECT_EQ(hub._AF_InsertionADs.size(), 28u);
    EXPECT_EQ(hub._AF_Level.size(), 45u);
    EXPECT_EQ(hub._AF_PropHintUse, (std::vector<std::int32_t>{10, 15, 20, 25}));
    EXPECT_EQ(hub._AF_Purchase_Product.size(), 3u);
    EXPECT_TRUE(capture.Entries().empty());
    LogEvent::Dispose();
}

} // namespace
