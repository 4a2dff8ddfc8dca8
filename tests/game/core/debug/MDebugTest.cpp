#include "game/core/debug/MDebug.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Player {
    std::string name;
    int level = 0;
    std::string password;
};
// Generates the JSON conversions as free functions. They are found through Player's namespace, so
// the macro has to stay in the same one.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Player, name, level, password)

using C = MDebug::Color;

class MDebugTest : public ::testing::Test {
protected:
    MDebugTest() {
        MDebug::SetColourOutput(false);
        pk::Clock::SetCurrent(&clock);
        pk::Log::SetEnabled(false);  // the captures still see every line
    }
    ~MDebugTest() override {
        pk::Log::SetEnabled(_logWasOn);
        MDebug::SetColourOutput(std::nullopt);
        pk::Clock::SetCurrent(nullptr);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& e : capture.Entries()) lines.push_back(e.text);
        return lines;
    }
    // Member initialisers run before the constructor body, so this holds the setting from before
    // logging is switched off.
    bool _logWasOn = pk::Log::Enabled();
    pk::ManualClock clock;
    pk::Log::Capture capture;
};

using Texts = std::vector<std::string>;

TEST_F(MDebugTest, MessageWrapsColourThenBoldThenItalic) {
    EXPECT_EQ(MDebug::Message("x", C::red, true, false), "<b><color=red>x</color></b>");
    EXPECT_EQ(MDebug::Message("x", C::cyan, true, true), "<i><b><color=cyan>x</color></b></i>");
    EXPECT_EQ(MDebug::Message("x", C::black, false, true), "<i><color=black>x</color></i>");
    EXPECT_EQ(MDebug::Message("x"), "<color=green>x</color>");
}

TEST_F(MDebugTest, TitleRulesShrinkWithTheLevelAndNeverGoNegative) {
    const std::string r14(14, '=');
    // Level n gives 2n spaces, then 16 - 2n rule signs on each side of the text: 2 and 14 for
    // level 1, 16 and 0 for level 8.
    EXPECT_EQ(MDebug::Title("A", 1, C::green), "<color=green>  " + r14 + "A" + r14 + "</color>");
    EXPECT_EQ(MDebug::Title("A", 0, C::blue), "<color=blue>" + std::string(16, '=') + "A" + std::string(16, '=') + "</color>");
    EXPECT_EQ(MDebug::Title("A", 8, C::red), "<color=red>" + std::string(16, ' ') + "A</color>");
    // Here 16 - 18 is -2, which has to count as no signs at all, while the indent still grows to
    // 18.
    EXPECT_EQ(MDebug::Title("A", 9, C::red), "<color=red>" + std::string(18, ' ') + "A</color>");
}

TEST_F(MDebugTest, LogLinesCarryTheirTagAndLevel) {
    MDebug::Log("hi");
    MDebug::Log("net", "hi", C::red);
    MDebug::LogBold("b", C::white, "ui");
    MDebug::LogItalic("i");
    MDebug::LogBoldItalic("bi");
    MDebug::LogWarning("careful");
    MDebug::LogTitle();
    MDebug::LogError("broken <b>");
    // Eight calls give seven lines, because LogTitle without arguments writes nothing. The error
    // line has no leading # and keeps its tag as typed.
    EXPECT_EQ(Lines(), (Texts{"#hi", "#net#hi", "#ui#b", "#i", "#bi", "#Warning#careful", "broken <b>"}));
    // A warning is told apart only by its tag text; its level is Info.
    EXPECT_EQ(capture.Entries()[5].level, pk::LogLevel::Info);
    EXPECT_EQ(capture.Entries()[6].level, pk::LogLevel::Error);
}

TEST_F(MDebugTest, TerminalFormKeepsTheTextAndColoursIt) {
    const std::string rich = MDebug::Message("x", C::red, true) + " <3 <color=pink>y</color>";
    // Only recognised tags are removed. The <3 and the unknown colour stay, and so does the
    // closing tag that belongs to that colour.
    EXPECT_EQ(MDebug::ForTerminal(rich, false), "x <3 <color=pink>y</color>");
    const std::string coloured = MDebug::ForTerminal(rich, true);
    // Each tag, opening or closing, writes a reset followed by the styles still open. So </color>
    // gives reset and bold, since <b> is still open, and </b> gives the reset alone.
    EXPECT_EQ(coloured, "\x1b[0m\x1b[1m\x1b[0m\x1b[1m\x1b[31mx\x1b[0m\x1b[1m\x1b[0m <3 <color=pink>y</color>");
    MDebug::SetColourOutput(true);
    MDebug::Log("net", "hi", C::green);
    // The colour codes surround the message only, not the tag in front of it.
    EXPECT_EQ(Lines(), (Texts{"#net#\x1b[0m\x1b[32mhi\x1b[0m"}));
}

TEST_F(MDebugTest, ValuesAsTextOrJson) {
    EXPECT_EQ(MDebug::ValueToString(5), "5");
    EXPECT_EQ(MDebug::ValueToString(-7L), "-7");
    EXPECT_EQ(MDebug::ValueToString(std::string("abc")), "abc");
    EXPECT_EQ(MDebug::ValueToString("lit"), "lit");
    EXPECT_EQ(MDebug::ValueToString(true), "true");
    EXPECT_EQ(MDebug::ValueToString(0.5f), "0.5");
    EXPECT_EQ(MDebug::ValueToString(std::vector<int>{1, 2}), "[1,2]");
    // Members come out in alphabetical order, not in the order of the struct, because
    // nlohmann::json sorts its keys.
    EXPECT_EQ(MDebug::ValueToString(Player{"ann", 3, "hunter2"}), R"({"level":3,"name":"ann","password":"***"})");
}

TEST_F(MDebugTest, SecretsAreHiddenAtAnyDepth) {
    const nlohmann::json account = nlohmann::json::parse(
        R"({"name":"ann","session":{"token":"t0k","ttl":5},"services":[{"apiKey":"k3y","name":"maps"}],"ssoToken":{"v":"x"}})");
    EXPECT_EQ(MDebug::ValueToString(account),
              R"({"name":"ann","services":[{"apiKey":"***","name":"maps"}],"session":{"token":"***","ttl":5},"ssoToken":"***"})");
    const std::string message = MDebug::ObjectMessage(account);
    for (const char* secret : {"t0k", "k3y", "\"x\""}) EXPECT_EQ(message.find(secret), std::string::npos) << secret;
    EXPECT_NE(message.find("maps"), std::string::npos);
}

TEST_F(MDebugTest, ObjectMessageListsMembersAndHidesSecrets) {
    const std::string message = MDebug::ObjectMessage(Player{"ann", 3, "hunter2"});
    EXPECT_EQ(MDebug::ForTerminal(message, false), "    level : 3\n    name : ann\n    password : ***");
    // Only the member's name is styled; the value follows outside the tags.
    EXPECT_NE(message.find("<b><color=green>name : </color></b>ann"), std::string::npos);
    EXPECT_EQ(message.find("hunter2"), std::string::npos);
}

TEST_F(MDebugTest, CollectionsBetweenTitleAndEnd) {
    const std::string r14(14, '=');
    // The expected form of a level 1 title: two spaces, then 14 signs on each side.
    const auto title = [&](const std::string& t) { return "#  " + r14 + t + r14; };
    MDebug::LogList(std::vector<int>{4, 5});
    // Without a title of its own, the list is headed by its element type.
    EXPECT_EQ(Lines(), (Texts{title("int List"), "#0==>4", "#1==>5", title("End")}));
    capture.Clear();
    MDebug::LogDict(std::map<std::string, int>{{"a", 1}, {"b", 2}}, "t");
    EXPECT_EQ(Lines(), (Texts{"#t" + title("int Dict"), "#t#a==>1", "#t#b==>2", "#t" + title("End")}));
    capture.Clear();
    MDebug::LogList2(std::vector<std::vector<std::string>>{{"x"}, {"y", "z"}});
    // The numbers are row and column, so "1,0" is the first element of the second row.
    EXPECT_EQ(Lines(), (Texts{title("string List"), "#0,0==>x", "#1,0==>y", "#1,1==>z", title("End")}));
    capture.Clear();
    MDebug::LogLine(std::vector<int>{1, 2, 3}, "Row");
    EXPECT_EQ(Lines(), (Texts{title("Row"), "#1,2,3", title("End")}));
    capture.Clear();
    MDebug::LogObjects(std::vector<Player>{{"ann", 3, "pw"}});
    // One title, one object and the end line; the object takes a single entry although its text
    // spans several lines.
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(Lines()[1], "#0==>\n    level : 3\n    name : ann\n    password : ***");
}

TEST_F(MDebugTest, EmptyCollectionsLogNothingButAnEmptyListsTitle) {
    MDebug::LogList(std::vector<int>{});
    MDebug::LogDict(std::map<int, int>{});
    MDebug::LogLine(std::vector<int>{});
    MDebug::LogObjects(std::vector<Player>{});
    EXPECT_TRUE(capture.Entries().empty());
    // A title passed by the caller is logged even for an empty list, but with no end line after
    // it.
    MDebug::LogList(std::vector<int>{}, "Nothing");
    ASSERT_EQ(capture.Entries().size(), 1u);
    MDebug::SetColourOutput(true);
    MDebug::LogList(std::vector<int>{}, "Nothing");
    // The capture was not cleared, so entry 1 is the second call, made with colour on.
    EXPECT_NE(Lines()[1].find("\x1b[33m"), std::string::npos);  // yellow
}

TEST_F(MDebugTest, AssertLogsAndThrowsOnlyWhenFalse) {
    MDebug::Assert(true, "fine");
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_THROW(MDebug::Assert(false, "gold below zero"), std::logic_error);
    EXPECT_TRUE(capture.Contains("#Assert#gold below zero", pk::LogLevel::Error));
    capture.Clear();
    // Without a message it still throws, but has nothing to log.
    EXPECT_THROW(MDebug::Assert(false), std::logic_error);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(MDebugTest, StopwatchCountsOnlyWhileRunning) {
    // Starts from zero, whatever the static stopwatch held before.
    MDebug::WatchRStart();
    clock.Advance(1.5);
    EXPECT_EQ(MDebug::WatchEnd(), 1500);
    clock.Advance(10);  // stopped
    // Resumes without clearing: 1500 ms from before plus two steps of 250 ms make the 2000 below.
    // The 10 s in between are not counted.
    MDebug::WatchStart();
    clock.Advance(0.25);
    MDebug::WatchStart();  // already running: no restart
    clock.Advance(0.25);
    EXPECT_EQ(MDebug::WatchEnd(), 2000);
    // Drops the 2000 ms collected so far, so only the last 0.1 s is returned.
    MDebug::WatchRStart();
    clock.Advance(0.1);
    EXPECT_EQ(MDebug::WatchEnd(), 100);
}

} // namespace
