/*
 * Exercises the bridge between the engine and the Java side in both directions. Calls go out
 * through CallBool, CallText and CallVoid to a small fake that echoes its first argument, and each
 * is checked against the answer and the JSON-lines log. Messages come in through Post, wait in a
 * queue and reach receivers by object name when a frame runs, so a test has to step the engine
 * before it looks at the trail. Further tests cover dropped messages, a throwing receiver,
 * quitting and the current bridge.
 */
#include "tests/platform/device/DeviceFixture.h"

#include "platform/engine/Log.h"

#include <thread>

namespace {

// A Java side that knows one class and records the calls it gets.
class EchoJava : public pk::NativeJavaSide {
public:
    pk::NativeAnswer Invoke(const pk::NativeCall& call) override {
        // The call is recorded before the class is checked, so calls to an unknown class are in
        // the list too.
        calls.push_back(call.method);
        pk::NativeAnswer answer;
        if (call.javaClass != "com.example.Echo") {
            answer.found = false;
            return answer;
        }
        // Both answers are filled in, so the same fake serves CallBool and CallText.
        answer.boolean = true;
        // The argument x gives echo:x, and a call without arguments gives just echo: with nothing
        // after it.
        answer.text = "echo:" + (call.args.empty() ? std::string() : call.args[0].AsText());
        return answer;
    }
    std::vector<std::string> calls;
};

class NativeBridgeTest : public DeviceFixture {
protected:
    // The engine belongs to the base class and the bridge is a member, so both are fully built
    // when this body runs.
    NativeBridgeTest() { bridge.Attach(engine); }

    EchoJava java;
    std::filesystem::path log = folder / "native" / "calls.jsonl";
    // The bridge is built from the two members above, so this order of declaration matters.
    pk::NativeBridge bridge{&java, log};
};

TEST_F(NativeBridgeTest, a_call_reaches_the_java_side_and_is_logged_with_its_answer) {
    EXPECT_TRUE(bridge.CallBool("com.example.Echo", "isReady"));
    EXPECT_EQ(bridge.CallText("com.example.Echo", "name", {pk::NativeArg::Text("x")}), "echo:x");
    bridge.CallVoid("com.example.Echo", "send",
                    {pk::NativeArg::Text("t"), pk::NativeArg::Number(2.5), pk::NativeArg::Boolean(false),
                     pk::NativeArg::Object({{"k", 1}}), pk::NativeArg::Null()});

    const auto lines = JsonLinesOf(log);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "call");
    EXPECT_EQ(lines[0]["class"], "com.example.Echo");
    EXPECT_EQ(lines[0]["method"], "isReady");
    EXPECT_EQ(lines[0]["result"], true);
    EXPECT_EQ(lines[1]["result"], "echo:x");
    // Each kind of argument keeps its JSON type in the log: text, number, boolean, object and
    // null.
    EXPECT_EQ(lines[2]["args"], nlohmann::json::parse(R"(["t", 2.5, false, {"k": 1}, null])"));
    // A void call has no answer, so its line carries no result member at all.
    EXPECT_FALSE(lines[2].contains("result"));
}

TEST_F(NativeBridgeTest, secrets_reach_the_java_side_but_the_log_shows_only_whether_they_are_set) {
    bridge.CallVoid("com.example.Echo", "initialize",
                    {pk::NativeArg::Secret("key-1234"), pk::NativeArg::Secret(""),
                     pk::NativeArg::Secret(R"({"AppID":"app-5678","BannerID":""})")});

    // The raw text is searched and not the parsed lines, so a secret that leaks into any member of
    // the log fails the test.
    const std::string text = FileText(log);
    EXPECT_EQ(text.find("1234"), std::string::npos);
    EXPECT_EQ(text.find("5678"), std::string::npos);
    const auto lines = JsonLinesOf(log);
    ASSERT_EQ(lines.size(), 1u);
    // A secret whose text is itself a JSON object is masked member by member: the names stay
    // readable, and each value shows only whether it was set.
    EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"(["[set]", "[empty]", {"AppID": "[set]", "BannerID": "[empty]"}])"));
}

TEST_F(NativeBridgeTest, a_missing_class_answers_nothing_with_a_logged_error) {
    pk::Log::Capture capture;
    // When the class is not found the caller gets the neutral value of the type it asked for,
    // false or empty text, and the failure shows only in the logs.
    EXPECT_FALSE(bridge.CallBool("com.example.Missing", "isReady"));
    EXPECT_EQ(bridge.CallText("com.example.Missing", "name"), "");
    EXPECT_TRUE(capture.Contains("com.example.Missing.isReady", pk::LogLevel::Error));
    EXPECT_TRUE(JsonLinesOf(log)[0].contains("error"));
}

TEST_F(NativeBridgeTest, messages_from_any_thread_wait_for_the_next_frames_platform_events) {
    Receiver("AdvertisingProxy");
    std::thread java([this] { bridge.Post({"AdvertisingProxy", "OnRewardAdShow", "AdRevive"}); });
    // After the join the post is certainly finished, so an empty trail means the message is
    // waiting and not that the thread is late.
    java.join();
    EXPECT_TRUE(trail.empty());
    EXPECT_EQ(bridge.PendingCount(), 1u);

    FrameAt(0.1);
    EXPECT_EQ(trail, std::vector<std::string>{"OnRewardAdShow(AdRevive)"});
    EXPECT_EQ(bridge.PendingCount(), 0u);
    const auto lines = JsonLinesOf(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "message");
    EXPECT_EQ(lines[0]["object"], "AdvertisingProxy");
    EXPECT_EQ(lines[0]["arg"], "AdRevive");
}

TEST_F(NativeBridgeTest, a_message_goes_to_the_named_root_only) {
    // A child of the same name is not a receiver object.
    pk::SceneObject& parent = engine.CreateObject("Canvas");
    pk::SceneObject& child = engine.CreateObject("WenloUtils", &parent);
    // This probe accepts any method, so an empty trail proves that the bridge did not pick the
    // child.
    child.AddComponent<ReceiverProbe>(trail);
    pk::Log::Capture capture;

    bridge.Post({"WenloUtils", "TrackATT", "authorized"});
    FrameAt(0.1);
    EXPECT_TRUE(trail.empty());
    EXPECT_TRUE(capture.Contains("dropped: no object of that name", pk::LogLevel::Warning));

    Receiver("WenloUtils");
    bridge.Post({"WenloUtils", "TrackATT", "authorized"});
    FrameAt(0.2);
    EXPECT_EQ(trail, std::vector<std::string>{"TrackATT(authorized)"});
}

TEST_F(NativeBridgeTest, unknown_objects_and_methods_are_logged_and_dropped) {
    // With a list of known methods the probe returns false for others, which the bridge reports as
    // an error, whereas a missing object is only a warning.
    Receiver("AppsflyerSDK", {"OnConversionDataSuccess"});
    pk::Log::Capture capture;
    bridge.Post({"Nobody", "Hello", "x"});
    bridge.Post({"AppsflyerSDK", "OnSomethingElse", "x"});
    bridge.Post({"AppsflyerSDK", "OnConversionDataSuccess", "{}"});
    FrameAt(0.1);

    EXPECT_EQ(trail, std::vector<std::string>{"OnConversionDataSuccess({})"});
    EXPECT_TRUE(capture.Contains("Nobody.Hello dropped", pk::LogLevel::Warning));
    EXPECT_TRUE(capture.Contains("AppsflyerSDK.OnSomethingElse: the receiver has no such method", pk::LogLevel::Error));
    const auto lines = JsonLinesOf(log);
    // Messages that could not be delivered are logged as well, in the order they were posted, so
    // Nobody is on the first line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["dropped"], "no object of that name");
}

// What a receiver posts while handling a message arrives a frame later.
class Replier : public pk::NativeReceiver {
public:
    Replier(pk::NativeBridge& bridge, std::vector<std::string>& trail) : _bridge(bridge), _trail(trail) {}
    bool OnNativeMessage(std::string_view method, const std::string&) override {
        _trail.emplace_back(method);
        // Only Ping is answered. Pong posts nothing, so the exchange ends by itself after two
        // frames.
        if (method == "Ping") _bridge.Post({"Replier", "Pong", ""});
        return true;
    }

private:
    pk::NativeBridge& _bridge;
    std::vector<std::string>& _trail;
};

class Thrower : public pk::NativeReceiver {
public:
    bool OnNativeMessage(std::string_view, const std::string&) override { throw std::runtime_error("bad answer"); }
};

TEST_F(NativeBridgeTest, a_receiver_that_fails_loses_its_message_and_the_rest_still_arrive) {
    engine.CreateObject("Thrower").AddComponent<Thrower>();
    Receiver("WenloUtils");
    pk::Log::Capture capture;
    // The failing message is posted first on purpose: the second one arrives only if the exception
    // is caught for each message and does not end the whole delivery.
    bridge.Post({"Thrower", "OnAnything", ""});
    bridge.Post({"WenloUtils", "TrackATT", "authorized"});
    FrameAt(0.1);
    EXPECT_TRUE(capture.Contains("Thrower.OnAnything failed: bad answer", pk::LogLevel::Error));
    EXPECT_EQ(trail, std::vector<std::string>{"TrackATT(authorized)"});
}

TEST_F(NativeBridgeTest, a_message_posted_during_delivery_waits_for_the_next_frame) {
    engine.CreateObject("Replier").AddComponent<Replier>(bridge, trail);
    bridge.Post({"Replier", "Ping", ""});
    FrameAt(0.1);
    EXPECT_EQ(trail, std::vector<std::string>{"Ping"});
    FrameAt(0.2);
    // The trail is not cleared between the frames, so Pong is the one entry the second frame
    // added.
    EXPECT_EQ(trail, (std::vector<std::string>{"Ping", "Pong"}));
}

TEST_F(NativeBridgeTest, the_app_quit_delivers_a_pause_before_the_loop_ends) {
    Receiver("Probe");
    bridge.RequestAppQuit();
    // The request is visible at once, but the pause is delivered by the following frame, so that
    // frame still has to run.
    EXPECT_TRUE(engine.QuitRequested());
    FrameAt(0.1);
    EXPECT_EQ(trail, std::vector<std::string>{"pause"});
}

TEST(NativeBridgeCurrent, calls_without_a_java_side_answer_nothing) {
    pk::NativeBridge bridge;
    pk::Log::Capture capture;
    EXPECT_FALSE(bridge.CallBool("com.example.Echo", "isReady"));
    // Building a bridge does not make it the current one; that takes SetCurrent.
    EXPECT_EQ(pk::NativeBridge::Current(), nullptr);
    pk::NativeBridge::SetCurrent(&bridge);
    EXPECT_EQ(pk::NativeBridge::Current(), &bridge);
    {
        // This bridge takes over as current and is destroyed at the end of the block. The current
        // pointer then becomes null and does not fall back to the bridge that was set before.
        pk::NativeBridge other;
        pk::NativeBridge::SetCurrent(&other);
    }
    EXPECT_EQ(pk::NativeBridge::Current(), nullptr);  // a bridge that goes stops being current
}

} // namespace
