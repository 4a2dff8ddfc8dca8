#pragma once

#include "platform/device/JsonLines.h"
#include "platform/engine/Component.h"
#include "platform/engine/PhaseHooks.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pk {

class Engine;
class NativeBridge;

// A Java "org.json.JSONObject" argument.
struct NativeObject {
    nlohmann::json value;
};

// One argument of a Java call: null, a text, a number, a boolean or a JSON
// object. A secret argument (a key, an identifier, a server address) reaches
// the Java side as it is but is written to the call log only as "[set]" or
// "[empty]"; a secret JSON text or object keeps its member names in the log.
struct NativeArg {
    std::variant<std::nullptr_t, std::string, double, bool, NativeObject> value;
    bool secret = false;

    static NativeArg Null() { return {nullptr}; }
    static NativeArg Text(std::string text) { return {std::move(text)}; }
    static NativeArg Number(double number) { return {number}; }
    static NativeArg Boolean(bool b) { return {b}; }
    // A missing object (nullptr json) is passed as null.
    static NativeArg Object(nlohmann::json object);
    static NativeArg Secret(std::string text) { return {std::move(text), true}; }

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
    // The text, or empty for any other kind.
    const std::string& AsText() const;
    double AsNumber() const;
    const nlohmann::json* AsObject() const;
    // The value as the call log shows it.
    nlohmann::ordered_json ForLog() const;
};

enum class NativeResultKind { None, Boolean, Text };

// A call of an instance method on a Java class's singleton ("getInstance").
struct NativeCall {
    std::string javaClass;
    std::string method;
    std::vector<NativeArg> args;
    NativeResultKind result = NativeResultKind::None;
};

// What the Java side answered; found is false when it has no such class or method.
struct NativeAnswer {
    bool found = true;
    bool boolean = false;
    std::string text;
};

// A message from the Java side to a named persistent object: method and one text.
struct NativeMessage {
    std::string object;
    std::string method;
    std::string argument;
};

// The Java side of the app, behind the bridge.
class NativeJavaSide {
public:
    virtual ~NativeJavaSide() = default;
    virtual NativeAnswer Invoke(const NativeCall& call) = 0;
    // Once a frame, in the platform-events phase, before messages are delivered.
    virtual void Poll(NativeBridge& /*bridge*/) {}
};

// The component on a persistent object that takes the Java side's messages
// sent to that object's name. Answers false for a method it does not know.
class NativeReceiver : public Component {
public:
    virtual bool OnNativeMessage(std::string_view method, const std::string& argument) = 0;
};

// The one door to the Java side. Calls go out at once on the calling (main)
// thread; messages back may be posted from any thread and are delivered on
// the main thread during the platform-events phase of the next frame, to the
// NativeReceiver of the root object named by the message. Every call and
// every message is appended as one JSON line to the call log.
class NativeBridge {
public:
    // logFile empty: no call log.
    explicit NativeBridge(NativeJavaSide* java = nullptr, std::filesystem::path logFile = {});
    ~NativeBridge();
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;

    // The bridge the wrappers call; none until one is made current. Calls
    // without one do nothing and answer false or an empty text.
    static NativeBridge* Current();
    static void SetCurrent(NativeBridge* bridge);

    void SetJavaSide(NativeJavaSide* java) { _java = java; }
    NativeJavaSide* JavaSide() const { return _java; }

    // Delivers messages in the engine's platform-events phase until Detach.
    void Attach(Engine& engine);
    void Detach();
    Engine* AttachedEngine() const { return _engine; }

    // A class or method the Java side does not have is logged as an error
    // and answers nothing, false or an empty text.
    NativeAnswer Call(NativeCall call);
    void CallVoid(std::string javaClass, std::string method, std::vector<NativeArg> args = {});
    bool CallBool(std::string javaClass, std::string method, std::vector<NativeArg> args = {});
    std::string CallText(std::string javaClass, std::string method, std::vector<NativeArg> args = {});

    // Any thread.
    void Post(NativeMessage message);
    // Main thread: hands every message posted so far to its receiver. A
    // message for an object or method that does not exist is logged and dropped.
    void DeliverPending();
    std::size_t PendingCount() const;

    // What the device does around the Java side: focus moves to an ad's
    // screen and back; the app is asked to end (a pause first, as a phone does).
    void PostFocus(bool focused);
    void RequestAppQuit();

    // A line of the call log for device events that are not Java calls (haptics).
    void LogLine(nlohmann::ordered_json line);
    const std::filesystem::path* LogFile() const { return _log ? &_log->File() : nullptr; }

private:
    void Deliver(const NativeMessage& message);
    double Now() const;

    NativeJavaSide* _java;
    std::unique_ptr<JsonLines> _log;
    Engine* _engine = nullptr;
    HookId _hook = 0;
    mutable std::mutex _inboxMutex;
    std::vector<NativeMessage> _inbox;
};

} // namespace pk
