#include "game/core/events/EventMgr.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

enum class Status { None, Playing };

struct Row {
    int id = 0;
};

// Writes each call into a shared log, so one log shows the order across handlers.
struct Recorder {
    // Not owned; the vector must outlive the recorder.
    std::vector<std::string>* log;
    std::string name;
    void Zero() { log->push_back(name + "()"); }
    void One(int v) { log->push_back(name + "(" + std::to_string(v) + ")"); }
    void Two(int a, const std::string& b) { log->push_back(name + "(" + std::to_string(a) + "," + b + ")"); }
};

class EventMgrTest : public ::testing::Test {
protected:
    void SetUp() override { EventMgr::Clear(); }
    void TearDown() override {
        EventMgr::Clear();
        // Clear leaves global handlers in place, so they are removed by key. K is the one key
        // these tests use for them.
        EventMgr::OffG("K");
    }

    // A handler of the given parameter count that logs its name.
    auto Logs(const std::string& name) {
        // Takes no parameters, so it runs only for an emission without arguments. The name is
        // copied because the caller's string may be a temporary.
        return [this, name] { log.push_back(name); };
    }

    std::vector<std::string> log;
};

TEST_F(EventMgrTest, delivers_global_then_once_then_normal_each_newest_first) {
    EventMgr::On("K", Logs("normalA"));
    EventMgr::On("K", Logs("normalB"));
    EventMgr::Once("K", Logs("onceA"));
    EventMgr::Once("K", Logs("onceB"));
    EventMgr::OnG("K", Logs("globalA"));
    EventMgr::OnG("K", Logs("globalB"));

    EventMgr::Emit("K");
    EXPECT_THAT(log, ElementsAre("globalB", "globalA", "onceB", "onceA", "normalB", "normalA"));

    log.clear();
    EventMgr::Emit("K");
    // The once handlers are used up by the first emission; the others keep their places.
    EXPECT_THAT(log, ElementsAre("globalB", "globalA", "normalB", "normalA"));
    EXPECT_EQ(EventMgr::CountOnce("K"), 0u);
}

TEST_F(EventMgrTest, calls_only_handlers_whose_parameter_count_matches) {
    Recorder r{&log, "r"};
    EventMgr::On("K", &r, &Recorder::Zero);
    EventMgr::On("K", &r, &Recorder::One);
    EventMgr::On("K", &r, &Recorder::Two);

    EventMgr::Emit("K", 7);
    EventMgr::Emit("K", 3, "x");
    EventMgr::Emit("K");
    // No handler takes three parameters, so this call does nothing and raises no error.
    EventMgr::Emit("K", 1, 2, 3);
    EXPECT_THAT(log, ElementsAre("r(7)", "r(3,x)", "r()"));
}

TEST_F(EventMgrTest, carries_enums_texts_and_references) {
    Status seen = Status::None;
    std::string text;
    const Row* row = nullptr;
    EventMgr::On("K", [&](Status s, std::string_view t, const Row* p) {
        seen = s;
        // Copied into a string because the view refers to the text of the emission, which may be
        // gone afterwards.
        text = std::string(t);
        row = p;
    });
    const Row stored{42};
    EventMgr::Emit("K", Status::Playing, std::string("reason"), &stored);
    EXPECT_EQ(seen, Status::Playing);
    EXPECT_EQ(text, "reason");
    // The same address arrives, so the row itself was passed and not a copy of it.
    EXPECT_EQ(row, &stored);
}

TEST_F(EventMgrTest, value_that_does_not_fit_reaches_the_sender) {
    EventMgr::On("K", [](int) {});
    EXPECT_THROW(EventMgr::Emit("K", std::string("text")), EventMgrError);
    // The count matches but the type does not: a long is refused for an int parameter even when
    // the value, 5, would fit.
    EXPECT_THROW(EventMgr::Emit("K", 5L), EventMgrError);
}

TEST_F(EventMgrTest, member_handler_is_registered_once_and_removed_by_a_fresh_handle) {
    Recorder r{&log, "r"};
    const auto first = EventMgr::On("K", &r, &Recorder::One);
    // Object and method together identify a member handler, so the second call adds nothing and
    // returns the first handle.
    EXPECT_EQ(EventMgr::On("K", &r, &Recorder::One), first);
    EXPECT_EQ(EventMgr::Count("K"), 1u);

    // The same method on another object is a different handler, and removing the one for r leaves
    // it alone.
    Recorder other{&log, "other"};
    EventMgr::On("K", &other, &Recorder::One);
    EventMgr::Off("K", &r, &Recorder::One);
    EventMgr::Emit("K", 1);
    EXPECT_THAT(log, ElementsAre("other(1)"));

    EventMgr::Off("K", &other, &Recorder::One);
    EXPECT_EQ(EventMgr::Count("K"), 0u);
    EventMgr::Off("K", &other, &Recorder::One);  // not registered: ignored
}

int g_freeCalls = 0;
void FreeHandler(int) { ++g_freeCalls; }

TEST_F(EventMgrTest, free_function_is_registered_once) {
    EventMgr::On("K", &FreeHandler);
    // Both spellings yield the same function pointer, so this counts as a duplicate.
    EventMgr::On("K", FreeHandler);
    EventMgr::Emit("K", 1);
    EXPECT_EQ(g_freeCalls, 1);
}

TEST_F(EventMgrTest, callables_are_distinct_and_removed_by_token) {
    // Two lambdas cannot be compared, so the token returned here is what identifies this one for
    // removal.
    const auto a = EventMgr::On("K", Logs("a"));
    EventMgr::On("K", Logs("b"));
    EventMgr::Off("K", a);
    EventMgr::Emit("K");
    EXPECT_THAT(log, ElementsAre("b"));
}

TEST_F(EventMgrTest, once_keeps_duplicates_and_calls_each) {
    Recorder r{&log, "r"};
    // Unlike On, Once does not look for an equal registration, so the handler is stored and called
    // twice.
    EventMgr::Once("K", &r, &Recorder::Zero);
    EventMgr::Once("K", &r, &Recorder::Zero);
    EventMgr::Emit("K");
    EXPECT_THAT(log, ElementsAre("r()", "r()"));
}

TEST_F(EventMgrTest, once_with_other_count_waits_for_a_matching_emission) {
    Recorder r{&log, "r"};
    EventMgr::Once("K", &r, &Recorder::One);
    // No argument is passed, so the handler for one parameter is neither called nor used up. The 4
    // then consumes it, and the 5 finds nobody.
    EventMgr::Emit("K");
    EXPECT_EQ(EventMgr::CountOnce("K"), 1u);
    EventMgr::Emit("K", 4);
    EventMgr::Emit("K", 5);
    EXPECT_THAT(log, ElementsAre("r(4)"));
    EXPECT_EQ(EventMgr::CountOnce("K"), 0u);
}

TEST_F(EventMgrTest, throwing_once_handler_is_consumed_and_stops_the_emission) {
    EventMgr::On("K", Logs("normal"));
    // Once handlers run before normal ones, so the throw comes before "normal" is logged. The
    // second emission passes without a throw, which shows that the handler was dropped all the
    // same.
    EventMgr::Once("K", [] { throw std::runtime_error("boom"); });
    EXPECT_THROW(EventMgr::Emit("K"), std::runtime_error);
    EXPECT_TRUE(log.empty());
    EventMgr::Emit("K");
    EXPECT_THAT(log, ElementsAre("normal"));
}

TEST_F(EventMgrTest, clear_keeps_only_global_handlers) {
    EventMgr::On("K", Logs("normal"));
    EventMgr::Once("K", Logs("once"));
    EventMgr::OnG("K", Logs("global"));
    EventMgr::OnB("K", [](int v) { return v; });

    EventMgr::Clear();
    EventMgr::Emit("K");
    EXPECT_THAT(log, ElementsAre("global"));
    // The handler would have returned 3; 0 is the empty int given when nobody answers.
    EXPECT_EQ(EventMgr::EmitB<int>("K", 3), 0);
}

TEST_F(EventMgrTest, off_key_drops_all_normal_handlers_of_that_key) {
    EventMgr::On("K", Logs("a"));
    EventMgr::On("K", Logs("b"));
    EventMgr::OnG("K", Logs("global"));
    EventMgr::Off("K");
    EventMgr::Emit("K");
    EXPECT_THAT(log, ElementsAre("global"));
}

// Removal during a delivery: each case registers A, B, C (C newest, so called
// first) and lets one of them remove a handler.
struct RemovalCase {
    const char* name;
    char remover;
    char removed;
    std::vector<std::string> first;   // the emission where the removal happens
    std::vector<std::string> second;  // the next one
};
// GoogleTest finds this through the type's namespace and prints a case by its name.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class EventMgrRemovalTest : public EventMgrTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(EventMgrRemovalTest, never_calls_twice_nor_skips_a_live_handler) {
    const RemovalCase& c = GetParam();
    // Normal and global handlers are kept apart, so each case runs once for either kind.
    for (bool global : {false, true}) {
        log.clear();
        EventMgr::Clear();
        // Clear does not touch global handlers, and those of an earlier pass would be called along
        // with the new ones.
        EventMgr::OffG("K");
        // Captured by reference, because a handler is created before its own token exists; the
        // lookup happens during the emission, when all three are stored. The map ends with the
        // loop body, so these handlers must not be called after it.
        std::map<char, EventMgr::Token> tokens;
        for (char n : {'A', 'B', 'C'}) {
            auto handler = [this, n, &c, &tokens, global] {
                log.push_back(std::string(1, n));
                if (n == c.remover) global ? EventMgr::OffG("K", tokens[c.removed]) : EventMgr::Off("K", tokens[c.removed]);
            };
            tokens[n] = global ? EventMgr::OnG("K", handler) : EventMgr::On("K", handler);
        }
        EventMgr::Emit("K");
        EXPECT_EQ(log, c.first) << c.name << (global ? " (global)" : "");
        log.clear();
        EventMgr::Emit("K");
        EXPECT_EQ(log, c.second) << c.name << (global ? " (global)" : "");
    }
}

// Calls run C, B, A. When C removes A, A is skipped already in the running emission. When B
// removes C, which has had its turn, the list gets shorter, yet B must not run again and A must
// not be missed.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventMgrRemovalTest,
    ::testing::Values(RemovalCase{"self", 'B', 'B', {"C", "B", "A"}, {"C", "A"}},
                      RemovalCase{"newest_removes_itself", 'C', 'C', {"C", "B", "A"}, {"B", "A"}},
                      RemovalCase{"one_not_reached_yet", 'C', 'A', {"C", "B"}, {"C", "B"}},
                      RemovalCase{"one_already_called", 'B', 'C', {"C", "B", "A"}, {"B", "A"}},
                      RemovalCase{"oldest_removes_newest", 'A', 'C', {"C", "B", "A"}, {"B", "A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The adder is a normal handler, or a global one adding to the later normal group.
TEST_F(EventMgrTest, handler_added_during_delivery_waits_for_the_next_emission) {
    for (const bool globalAdder : {false, true}) {
        SCOPED_TRACE(globalAdder ? "global adder" : "normal adder");
        EventMgr::Clear();
        EventMgr::OffG("K");
        log.clear();
        auto adder = [this] {
            log.push_back("adder");
            if (log.size() == 1) EventMgr::On("K", Logs("added"));
        };
        if (globalAdder)
            EventMgr::OnG("K", adder);
        else
            EventMgr::On("K", adder);
        EventMgr::Emit("K");
        EXPECT_THAT(log, ElementsAre("adder"));
        log.clear();
        EventMgr::Emit("K");
        if (globalAdder)
            EXPECT_THAT(log, ElementsAre("adder", "added"));
        else
            EXPECT_THAT(log, ElementsAre("added", "adder"));
    }
}

TEST_F(EventMgrTest, a_key_with_its_hash_reaches_the_handlers_of_its_text) {
    static constexpr EventMgr::Key key{"GameScene_Key"};
    int got = 0;
    EventMgr::On("GameScene_Key", [&](int v) { got = v; });
    EventMgr::Emit(key, 7);
    EXPECT_EQ(got, 7);
    EventMgr::Off("GameScene_Key");
    EventMgr::Emit(key, 8);  // nobody listens any more
    EXPECT_EQ(got, 7);
}

TEST_F(EventMgrTest, clear_during_delivery_stops_the_normal_handlers) {
    // Registered first and therefore called last, so the clearing handler removes it before its
    // turn.
    EventMgr::On("K", Logs("older"));
    EventMgr::On("K", [this] {
        log.push_back("clearer");
        EventMgr::Clear();
    });
    EventMgr::Emit("K");
    EXPECT_THAT(log, ElementsAre("clearer"));
}

// Never instantiated; it only supplies the name that the class-scoped calls put in front of the
// key.
struct Scope {
    static constexpr std::string_view FullClassName = "Tolvane.DataCenter.DataManager";
};
struct OtherScope {
    static constexpr std::string_view FullClassName = "MainSceneBottomView";
};

TEST_F(EventMgrTest, class_scoped_key_is_the_full_name_followed_by_the_key) {
    EventMgr::OnC<Scope>("X", Logs("scoped"));
    EventMgr::EmitC<Scope>("X");
    // Name and key are joined without a separator, so this plain key reaches the scoped handler
    // too. The bare X and the key of the other class do not, which leaves two calls.
    EventMgr::Emit("Tolvane.DataCenter.DataManagerX");
    EventMgr::Emit("X");
    EventMgr::EmitC<OtherScope>("X");
    EXPECT_THAT(log, ElementsAre("scoped", "scoped"));

    Recorder r{&log, "r"};
    EventMgr::OnC<Scope>("Y", &r, &Recorder::One);
    EventMgr::OffC<Scope>("Y", &r, &Recorder::One);
    EXPECT_EQ(EventMgr::Count("Tolvane.DataCenter.DataManagerY"), 0u);
}

TEST_F(EventMgrTest, request_handler_first_registration_wins) {
    EventMgr::OnB("Q", [](int v) { return v * 2; });
    EventMgr::OnB("Q", [](int v) { return v * 3; });
    // The first handler gives 5 * 2 = 10; the second would have given 15.
    EXPECT_EQ(EventMgr::EmitB<int>("Q", 5), 10);
}

TEST_F(EventMgrTest, request_without_answer_gives_the_empty_value) {
    EXPECT_EQ(EventMgr::EmitB<int>("Missing", 1), 0);
    EXPECT_EQ(EventMgr::EmitB<std::string>("Missing", 1), "");

    // A handler that returns an empty EventValue counts as no answer, so the sender gets the empty
    // value of the type it asked for.
    EventMgr::OnB("Nothing", [](const EventValue&) { return EventValue{}; });
    EXPECT_EQ(EventMgr::EmitB<std::string>("Nothing", 1), "");

    EventMgr::OnB("Text", [](const std::string& s) { return s + "!"; });
    EXPECT_EQ(EventMgr::EmitB<std::string>("Text", "hi"), "hi!");
    // An answer of the wrong type is an error, unlike a missing one: text cannot be delivered as
    // an int.
    EXPECT_THROW(EventMgr::EmitB<int>("Text", "hi"), EventMgrError);
}

} // namespace
