/*
 * Runs the real program headless for two scripted seconds and judges it by what it leaves behind:
 * JSON-lines logs of native calls and analytics, and the notification list, under the test's data
 * folder. The tests share one launch helper and one log reader, and steer the simulated native
 * answers through a JSON file passed with --sim. Where a setting is refused, the evidence is exit
 * code 2 and the message in the output instead. The launch has to finish before a log is read, so
 * successful runs assert the exit code first.
 */
#include "../ProgramRunner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

namespace {

// Parses without exceptions: a malformed line fails the test with its text but is still returned,
// so reading goes on. A file that can't be opened gives an empty vector and no failure, which is
// why callers assert non-emptiness before using back().
std::vector<nlohmann::json> JsonLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << file << ": " << line;
        lines.push_back(j);
    }
    return lines;
}

class NativeLayerTest : public ProgramRunner {
protected:
    // Two seconds of the manual clock: the simulated answers of the first second arrive.
    Outcome RunTwoSeconds(std::vector<std::string> extra = {}) {
        const fs::path script = Write("wait.txt", "frames 120\n");
        // The data folder is fixed per test, so a second launch in the same test starts on what
        // the first one left unless the test removes it.
        std::vector<std::string> args = {"--headless", "--data-dir", (folder / "data").string(), "--script", script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }
};

TEST_F(NativeLayerTest, a_run_logs_every_native_call_and_message_and_the_analytics_lines) {
    const Outcome out = RunTwoSeconds();
    ASSERT_EQ(out.exitCode, 0) << out.output;

    const auto calls = JsonLines(folder / "data" / "native" / "calls.jsonl");
    ASSERT_FALSE(calls.empty());
    bool mediationStarted = false, conversionDelivered = false;
    for (const auto& line : calls) {
        // The kind is tested first because operator[] on a const json object needs the key to
        // exist, and the size before args[1] is read. The first argument is compared as a JSON
        // object, so spacing doesn't matter, but a string holding the same text would not match.
        if (line["kind"] == "call" && line["method"] == "initialize" && line["args"].size() == 2 && line["args"][1] == "Ironsource")
            mediationStarted = line["args"][0] == nlohmann::json::parse(R"({"AppID":"[empty]"})");
        if (line["kind"] == "message" && line["method"] == "OnConversionDataSuccess") conversionDelivered = true;
    }
    EXPECT_TRUE(mediationStarted);
    EXPECT_TRUE(conversionDelivered);

    for (const char* service : {"thinkinganalytics", "appsflyer", "firebase", "facebook"})
        EXPECT_TRUE(fs::exists(folder / "data" / "analytics" / (std::string(service) + ".jsonl"))) << service;
    const auto appsflyer = JsonLines(folder / "data" / "analytics" / "appsflyer.jsonl");
    EXPECT_TRUE(std::any_of(appsflyer.begin(), appsflyer.end(), [](const auto& l) { return l["event"] == "af_First_Login"; }));
    const auto main = JsonLines(folder / "data" / "analytics" / "thinkinganalytics.jsonl");
    ASSERT_FALSE(main.empty());
    // User properties are read from the last line because the simulated answers arrive during the
    // run, and earlier events may have been logged before them.
    EXPECT_EQ(main.back()["user_properties"]["Source"], "sim_network");
    EXPECT_EQ(main.back()["user_properties"]["AttActive"], "authorized");
}

TEST_F(NativeLayerTest, the_simulation_file_sets_the_answers) {
    // The denial comes at 0.5 s, a quarter of the way through the 120 frames, so the final event
    // can carry it.
    const fs::path sim = Write("sim.json", R"({"consent": {"answer": "denied", "after": 0.5}, "conversion": {"answer": "none"}})");
    const Outcome out = RunTwoSeconds({"--sim", sim.string()});
    ASSERT_EQ(out.exitCode, 0) << out.output;
    const auto main = JsonLines(folder / "data" / "analytics" / "thinkinganalytics.jsonl");
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.back()["user_properties"]["AttActive"], "denied");
    // An absent key must be tested with contains(), since operator[] on const json may not look up
    // a missing one.
    EXPECT_FALSE(main.back()["user_properties"].contains("Source"));
}

TEST_F(NativeLayerTest, a_bad_simulation_file_is_refused_before_anything_runs) {
    const fs::path sim = Write("sim.json", R"({"rewarded": {"ready": "yes"}})");
    const Outcome out = RunTwoSeconds({"--sim", sim.string()});
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_NE(out.output.find("rewarded.ready must be true or false"), std::string::npos) << out.output;
    // This has to be checked on the test's first launch, while the data folder can hold no log
    // from another run.
    EXPECT_FALSE(fs::exists(folder / "data" / "native" / "calls.jsonl"));

    const Outcome missing = RunTwoSeconds({"--sim", (folder / "none.json").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("cannot read the simulation file"), std::string::npos) << missing.output;
}

// The program's store registers every table row and answers with the
// table's prices, or those the simulation file names.
TEST_F(NativeLayerTest, the_store_initialises_with_the_table_products_and_their_prices) {
    const fs::path sim = Write("sim.json", R"({"store": {"prices": {"plonkit.gold1": 1.25}, "unlisted": ["plonkit.gold2"]}})");
    const Outcome out = RunTwoSeconds({"--sim", sim.string()});
    ASSERT_EQ(out.exitCode, 0) << out.output;
    // Both start as JSON null, so is_object() below tells whether a matching line was found; with
    // several matches the last one is kept.
    nlohmann::json initialize, initialized;
    for (const auto& line : JsonLines(folder / "data" / "native" / "calls.jsonl")) {
        if (line["kind"] != "store") continue;
        if (line["call"] == "initialize") initialize = line;
        if (line["call"] == "onInitialized") initialized = line;
    }
    ASSERT_TRUE(initialize.is_object());
    ASSERT_TRUE(initialized.is_object()) << "answered within the first second";
    EXPECT_EQ(initialize["products"][0], "plonkit.noads");
    std::map<std::string, std::string> prices;
    for (const auto& p : initialized["products"]) prices[p["id"]] = p["price"];
    EXPECT_EQ(prices["plonkit.noads"], "$3.99");
    EXPECT_EQ(prices["plonkit.gold1"], "$1.25");
    // count() leaves the map alone, whereas prices["plonkit.gold2"] would insert an empty entry
    // and upset the size check that follows. With one product unlisted, N registered products must
    // come back as N - 1 distinct ids.
    EXPECT_EQ(prices.count("plonkit.gold2"), 0u);
    EXPECT_EQ(prices.size(), initialize["products"].size() - 1);
}

TEST_F(NativeLayerTest, a_bad_store_setting_is_refused) {
    const fs::path sim = Write("sim.json", R"({"store": {"purchase": "maybe"}})");
    const Outcome out = RunTwoSeconds({"--sim", sim.string()});
    EXPECT_EQ(out.exitCode, 2);
    // Matches just the setting's path, leaving the rest of the message free to change.
    EXPECT_NE(out.output.find("store.purchase"), std::string::npos) << out.output;
}

} // namespace

TEST_F(NativeLayerTest, a_launch_from_a_notification_reports_push_and_a_normal_one_app) {
    struct Case {
        const char* sim;
        const char* entry;
    };
    const Case cases[] = {{R"({"openedFromNotification": 1})", "push"}, {"{}", "app"}};
    for (const Case& c : cases) {
        // Gives both cases a first launch. The search below takes the first Start_Login, so an
        // event left by the push case could otherwise answer for the app case.
        fs::remove_all(folder / "data");
        const fs::path sim = Write("sim.json", c.sim);
        const Outcome out = RunTwoSeconds({"--sim", sim.string()});
        ASSERT_EQ(out.exitCode, 0) << out.output;
        const auto main = JsonLines(folder / "data" / "analytics" / "thinkinganalytics.jsonl");
        const auto login = std::find_if(main.begin(), main.end(), [](const auto& l) { return l["event"] == "Start_Login"; });
        // Must stop the test here, as the next line dereferences the iterator.
        ASSERT_NE(login, main.end()) << c.sim;
        EXPECT_EQ((*login)["properties"]["LogType"], c.entry) << c.sim;
        EXPECT_EQ(main.back()["user_properties"]["LoginType"], c.entry) << c.sim;
        // The scheduler keeps its list in the data folder, empty while the game is in front.
        const auto scheduled = nlohmann::json::parse(std::ifstream(folder / "data" / "notifications" / "scheduled.json"));
        EXPECT_EQ(scheduled["channels"][0]["id"], "GameChannel");
        EXPECT_TRUE(scheduled["scheduled"].empty());
    }
}
