/*
 * Carries calls to the Java side and messages back from it, logging both. Call invokes the Java
 * side at once and returns its answer. Post only puts a message in a mutex-guarded inbox, which
 * the hook set by Attach empties after polling the Java side; Deliver then looks up the receiver
 * among the engine's roots. The Java side and the engine are borrowed pointers that may be null,
 * while the log is owned and may be absent.
 */
#include "platform/device/NativeBridge.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace pk {
namespace {
NativeBridge* g_current = nullptr;

const std::string kEmptyText;

nlohmann::ordered_json Redact(const std::string& text) { return text.empty() ? "[empty]" : "[set]"; }

// Member names stay readable and values do not: {"id":"x","debug":true,"url":""} is shown as
// {"id":"[set]","debug":"[set]","url":"[empty]"}.
nlohmann::ordered_json RedactMembers(const nlohmann::json& object) {
    nlohmann::ordered_json shown = nlohmann::ordered_json::object();
    for (const auto& [key, value] : object.items())
        shown[key] = value.is_string() ? Redact(value.get<std::string>()) : nlohmann::ordered_json("[set]");
    return shown;
}

const char* ResultName(NativeResultKind kind) {
    switch (kind) {
    case NativeResultKind::None: return "none";
    case NativeResultKind::Boolean: return "boolean";
    case NativeResultKind::Text: return "text";
    }
    return "none";
}
} // namespace

NativeArg NativeArg::Object(nlohmann::json object) {
    if (object.is_null()) return Null();
    return {NativeObject{std::move(object)}};
}

const std::string& NativeArg::AsText() const {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return kEmptyText;
}

// Any other kind gives 0, a boolean included, so a caller that must tell a real 0 apart has to
// look at the variant.
double NativeArg::AsNumber() const {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    return 0;
}

// The pointer leads into this argument and is valid no longer than it.
const nlohmann::json* NativeArg::AsObject() const {
    if (const auto* object = std::get_if<NativeObject>(&value)) return &object->value;
    return nullptr;
}

nlohmann::ordered_json NativeArg::ForLog() const {
    return std::visit(
        [this](const auto& v) -> nlohmann::ordered_json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, std::string>) {
                if (!secret) return v;
                // A JSON text of settings keeps its shape, never its values.
                const auto parsed = nlohmann::json::parse(v, nullptr, false);
                // Parsing runs without exceptions, so a plain key gives a discarded value and
                // falls through to Redact. An array or "{}" does the same and is shown as "[set]".
                if (parsed.is_object() && !parsed.empty()) return RedactMembers(parsed);
                return Redact(v);
            } else if constexpr (std::is_same_v<V, NativeObject>) {
                if (secret) return RedactMembers(v.value);
                return nlohmann::ordered_json(v.value);
            } else {
                if (secret) return "[set]";
                return v;
            }
        },
        value);
}

NativeBridge::NativeBridge(NativeJavaSide* java, std::filesystem::path logFile) : _java(java) {
    if (!logFile.empty()) _log = std::make_unique<JsonLines>(std::move(logFile));
}

NativeBridge::~NativeBridge() {
    // The hook captures this, so it has to go before the members do.
    Detach();
    // Cleared only if it is this bridge, so destroying a former one leaves its successor current.
    if (g_current == this) g_current = nullptr;
}

NativeBridge* NativeBridge::Current() { return g_current; }
void NativeBridge::SetCurrent(NativeBridge* bridge) { g_current = bridge; }

void NativeBridge::Attach(Engine& engine) {
    // Attaching again moves the hook; a second one would poll twice a frame.
    Detach();
    _engine = &engine;
    _hook = engine.AddHook(FramePhase::PlatformEvents, [this] {
        // Polling comes first so that what the Java side posts now is delivered in this same
        // frame.
        if (_java) _java->Poll(*this);
        DeliverPending();
    });
}

void NativeBridge::Detach() {
    // The engine may have ended before the bridge, so its address is compared with the current one
    // before it is used.
    if (_engine && Engine::HasCurrent() && &Engine::Current() == _engine) _engine->RemoveHook(_hook);
    _engine = nullptr;
    _hook = 0;
}

double NativeBridge::Now() const { return Clock::Current().RealtimeSinceStartup(); }

NativeAnswer NativeBridge::Call(NativeCall call) {
    NativeAnswer answer;
    if (_java)
        answer = _java->Invoke(call);
    else
        answer.found = false;

    nlohmann::ordered_json line;
    line["t"] = Now();
    line["kind"] = "call";
    line["class"] = call.javaClass;
    line["method"] = call.method;
    // This reference points into line, whose members lie in a vector: it must not be used once
    // another member is added.
    auto& args = line["args"] = nlohmann::ordered_json::array();
    for (const auto& arg : call.args) args.push_back(arg.ForLog());
    if (!answer.found) {
        line["error"] = "no such Java class or method";
        Log::Error("native call " + call.javaClass + "." + call.method + ": no such Java class or method");
        // Clears whatever the Java side left in the answer, so CallBool and CallText give their
        // defaults.
        answer.boolean = false;
        answer.text.clear();
    } else if (call.result == NativeResultKind::Boolean) {
        line["result"] = answer.boolean;
    } else if (call.result == NativeResultKind::Text) {
        line["result"] = answer.text;
    }
    line["returns"] = ResultName(call.result);
    if (_log) _log->Write(line);
    return answer;
}

void NativeBridge::CallVoid(std::string javaClass, std::string method, std::vector<NativeArg> args) {
    Call({std::move(javaClass), std::move(method), std::move(args), NativeResultKind::None});
}

bool NativeBridge::CallBool(std::string javaClass, std::string method, std::vector<NativeArg> args) {
    return Call({std::move(javaClass), std::move(method), std::move(args), NativeResultKind::Boolean}).boolean;
}

std::string NativeBridge::CallText(std::string javaClass, std::string method, std::vector<NativeArg> args) {
    return Call({std::move(javaClass), std::move(method), std::move(args), NativeResultKind::Text}).text;
}

void NativeBridge::Post(NativeMessage message) {
    std::lock_guard lock(_inboxMutex);
    _inbox.push_back(std::move(message));
}

std::size_t NativeBridge::PendingCount() const {
    std::lock_guard lock(_inboxMutex);
    return _inbox.size();
}

void NativeBridge::DeliverPending() {
    std::vector<NativeMessage> batch;
    {
        std::lock_guard lock(_inboxMutex);
        // Swapping the batch out lets receivers run without the lock; a receiver that calls Post
        // would otherwise block on a mutex its own thread holds.
        batch.swap(_inbox);
    }
    // What a receiver posts while handling one arrives in the next frame.
    for (const auto& message : batch) Deliver(message);
}

void NativeBridge::Deliver(const NativeMessage& message) {
    nlohmann::ordered_json line;
    line["t"] = Now();
    line["kind"] = "message";
    line["object"] = message.object;
    line["method"] = message.method;
    line["arg"] = message.argument;

    // Stays empty only on the path that has set receiver, so the test below also guards the
    // pointer.
    std::string dropped;
    NativeReceiver* receiver = nullptr;
    if (!_engine) {
        dropped = "no engine";
    } else {
        // Receivers are persistent roots, looked up by their object's name.
        SceneObject* object = nullptr;
        for (std::size_t i = 0; i < _engine->RootCount() && !object; ++i) {
            SceneObject& root = _engine->Root(i);
            // An object about to be destroyed is passed over, so a later root of the same name can
            // still take the message.
            if (root.Name() == message.object && !root.IsPendingDestroy()) object = &root;
        }
        if (!object)
            dropped = "no object of that name";
        else if (receiver = object->GetComponent<NativeReceiver>(); !receiver)
            dropped = "no receiver on the object";
    }
    if (dropped.empty()) {
        // Written before the receiver runs, so the calls it makes follow the message in the log.
        if (_log) _log->Write(line);
        try {
            if (!receiver->OnNativeMessage(message.method, message.argument))
                Log::Error("native message " + message.object + "." + message.method + ": the receiver has no such method; dropped");
        } catch (const std::exception& e) {
            // One bad answer from the Java side must not end the frame for the rest.
            Log::Error("native message " + message.object + "." + message.method + " failed: " + e.what());
        }
        return;
    }
    line["dropped"] = dropped;
    if (_log) _log->Write(line);
    Log::Warning("native message " + message.object + "." + message.method + " dropped: " + dropped);
}

void NativeBridge::PostFocus(bool focused) {
    if (_log) _log->Write({{"t", Now()}, {"kind", "device"}, {"focus", focused}});
    if (_engine) _engine->PostApplicationFocus(focused);
}

void NativeBridge::RequestAppQuit() {
    if (_log) _log->Write({{"t", Now()}, {"kind", "device"}, {"quit", true}});
    // A repeated request is logged but does not pause the app a second time.
    if (!_engine || _engine->QuitRequested()) return;
    _engine->PostApplicationPause(true);
    _engine->RequestQuit();
}

void NativeBridge::LogLine(nlohmann::ordered_json line) {
    if (!_log) return;
    nlohmann::ordered_json full;
    full["t"] = Now();
    // A "t" among the given members replaces the stamp but keeps its place at the front.
    for (auto& [key, value] : line.items()) full[key] = value;
    _log->Write(full);
}

} // namespace pk
