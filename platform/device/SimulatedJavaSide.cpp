/*
 * Plays the phone's Java half from settings: it answers each bridge call at once and queues what
 * the services would send back later. Invoke picks a handler by class name; handlers put delayed
 * work into one queue through After or Message, and Poll runs what has come due, posting messages
 * to the bridge or moving its focus. Analytics calls change the user properties held here, and
 * Record then appends the call with those properties to the service's own file. All delays are
 * measured on the clock's time since startup.
 */
#include "platform/device/SimulatedJavaSide.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>

namespace pk {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Strict reading of the settings file: every member optional, nothing unknown.
class Reader {
public:
    // Keeps references to the object and the error text, so both must outlive the reader. An empty
    // path stands for the root and leaves member names without a prefix.
    Reader(const Json& object, std::string path, std::string& error) : _object(object), _path(std::move(path)), _error(error) {}

    // Call this before reading members. On a value that is not an object the later lookups would
    // find nothing, and each member would pass as merely absent.
    bool Check(std::initializer_list<std::string_view> known) {
        if (!_object.is_object()) return Fail(_path.empty() ? "the settings must be a JSON object" : _path + " must be an object");
        for (const auto& [key, value] : _object.items()) {
            // A misspelt member is thus an error and not a default silently kept.
            if (std::find(known.begin(), known.end(), key) == known.end()) return Fail("unknown member \"" + Name(key) + "\"");
        }
        return true;
    }
    bool Bool(std::string_view key, bool& out) {
        return Read(key, out, [](const Json& v) { return v.is_boolean(); }, "true or false");
    }
    // A refused negative has already been stored in out by then; Parse returns no settings in that
    // case, so the value goes nowhere.
    bool Number(std::string_view key, double& out, bool nonNegative = true) {
        if (!Read(key, out, [](const Json& v) { return v.is_number(); }, "a number")) return false;
        if (nonNegative && out < 0) return Fail(Name(key) + " must not be negative");
        return true;
    }
    bool Text(std::string_view key, std::string& out) {
        return Read(key, out, [](const Json& v) { return v.is_string(); }, "a text");
    }
    // The test looks at out, not at the member, so with the key absent it is the default that has
    // to be among the choices.
    bool Choice(std::string_view key, std::string& out, std::initializer_list<std::string_view> choices) {
        if (!Text(key, out)) return false;
        if (std::find(choices.begin(), choices.end(), out) != choices.end()) return true;
        std::string list;
        for (auto c : choices) list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
        return Fail(Name(key) + " must be one of " + list);
    }
    const Json* Member(std::string_view key) const {
        auto it = _object.find(std::string(key));
        return it == _object.end() ? nullptr : &*it;
    }
    std::string Name(std::string_view key) const { return _path.empty() ? std::string(key) : _path + "." + std::string(key); }
    // Keeps the first message, which names the actual cause, and returns false so that a caller
    // can return the failure directly.
    bool Fail(const std::string& message) {
        if (_error.empty()) _error = message;
        return false;
    }

private:
    // An absent member counts as success and leaves out at its default; only a wrong kind fails.
    // Testing the kind first keeps get from throwing a type error.
    template <class T, class Is>
    bool Read(std::string_view key, T& out, Is is, const char* kind) {
        const Json* v = Member(key);
        if (!v) return true;
        if (!is(*v)) return Fail(Name(key) + " must be " + kind);
        out = v->get<T>();
        return true;
    }

    const Json& _object;
    std::string _path;
    std::string& _error;
};

bool ReadAdKind(const Json& root, std::string_view key, SimSettings::AdKind& kind, std::string& error) {
    auto it = root.find(std::string(key));
    if (it == root.end()) return true;
    Reader r(*it, std::string(key), error);
    if (!r.Check({"ready", "close", "closeAfter", "impression"})) return false;
    if (!r.Bool("ready", kind.ready) || !r.Text("close", kind.close) || !r.Number("closeAfter", kind.closeAfter) ||
        !r.Bool("impression", kind.impression))
        return false;
    // Apart from "never", any non-empty text is accepted here and becomes the Status of the close
    // message unchanged.
    if (kind.close.empty()) return r.Fail(std::string(key) + ".close must not be empty (\"never\" sends no close)");
    return true;
}

// Broken down at offset 0, so the fields are UTC and the trailing Z is true.
std::string IsoTime(WallClock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    const DateTime d = Clock::Breakdown(t, 0);
    char buffer[40];
    // The remainder is negative for times before 1970, so it is shifted into 0 to 999: -250
    // becomes 750.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", d.year, d.month, d.day, d.hour, d.minute,
                  d.second, static_cast<int>(((ms % 1000) + 1000) % 1000));
    return buffer;
}

// Gives null both for an argument left out and for one that is no JSON object; a caller that must
// tell these apart looks at args.size().
OrderedJson ObjectArg(const NativeCall& call, std::size_t index) {
    if (index >= call.args.size()) return nullptr;
    // The trip through text converts between the two JSON types. The source type keeps its members
    // sorted by name, so the copy is in that order and not in the order they were added.
    if (const Json* object = call.args[index].AsObject()) return OrderedJson::parse(object->dump());
    return nullptr;  // the Java method receives null
}

// The reference points into the call or at a static empty text, so handlers may pass its address
// to Record while the call is alive.
const std::string& TextArg(const NativeCall& call, std::size_t index) {
    static const std::string empty;
    return index < call.args.size() ? call.args[index].AsText() : empty;
}

NativeAnswer Missing() {
    NativeAnswer a;
    a.found = false;
    return a;
}
NativeAnswer Answer(bool b) {
    NativeAnswer a;
    a.boolean = b;
    return a;
}
NativeAnswer Answer(std::string text) {
    NativeAnswer a;
    a.text = std::move(text);
    return a;
}

// The merge is shallow: a nested object replaces the old one whole. Null or any other non-object
// changes nothing.
void Merge(OrderedJson& into, const OrderedJson& from) {
    if (!from.is_object()) return;
    for (const auto& [key, value] : from.items()) into[key] = value;
}
} // namespace

// Begins with the defaults of SimSettings and overrides what the text names. The first problem
// rejects the whole text, so a caller gets complete settings or none with the reason in error.
std::optional<SimSettings> SimSettings::Parse(std::string_view text, std::string& error) {
    error.clear();
    // With exceptions switched off, bad syntax comes back as a discarded value.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    SimSettings s;
    Reader r(root, "", error);
    if (!r.Check({"rewarded", "interstitial", "banner", "showAfter", "impression", "conversion", "consent", "countryCode",
                  "haptics", "store", "openedFromNotification"}))
        return std::nullopt;
    if (!ReadAdKind(root, "rewarded", s.rewarded, error) || !ReadAdKind(root, "interstitial", s.interstitial, error))
        return std::nullopt;
    if (const Json* banner = r.Member("banner")) {
        Reader b(*banner, "banner", error);
        if (!b.Check({"impression"}) || !b.Bool("impression", s.bannerImpression)) return std::nullopt;
    }
    if (!r.Number("showAfter", s.showAfter)) return std::nullopt;
    if (const Json* impression = r.Member("impression")) {
        Reader i(*impression, "impression", error);
        if (!i.Check({"network", "adUnit", "value", "precision", "currency"}) || !i.Text("network", s.network) ||
            !i.Text("adUnit", s.adUnit) || !i.Number("value", s.revenue) || !i.Text("precision", s.precision) ||
            !i.Text("currency", s.currency))
            return std::nullopt;
    }
    if (const Json* conversion = r.Member("conversion")) {
        Reader c(*conversion, "conversion", error);
        if (!c.Check({"answer", "after", "data"}) || !c.Choice("answer", s.conversion, {"success", "fail", "none"}) ||
            !c.Number("after", s.conversionAfter))
            return std::nullopt;
        if (const Json* data = c.Member("data")) {
            if (!data->is_object()) {
                error = "conversion.data must be an object";
                return std::nullopt;
            }
            // Given data replaces the default data entirely; the two are not merged.
            s.conversionData = *data;
        }
    }
    if (const Json* consent = r.Member("consent")) {
        Reader c(*consent, "consent", error);
        if (!c.Check({"answer", "after"})) return std::nullopt;
        // An explicit null answer means that no consent message is sent at all, while leaving the
        // member out keeps the default.
        if (const Json* answer = c.Member("answer"); answer && answer->is_null()) {
            s.consent.reset();
        } else {
            // Starting from the default text lets a consent object that only sets "after" keep
            // that answer.
            std::string value = s.consent.value_or("");
            if (!c.Text("answer", value)) return std::nullopt;
            s.consent = value;
        }
        if (!c.Number("after", s.consentAfter)) return std::nullopt;
    }
    if (!r.Text("countryCode", s.countryCode) || !r.Bool("haptics", s.haptics)) return std::nullopt;
    // Taken over as it stands, with no check of its kind or members here.
    if (const Json* store = r.Member("store")) s.store = *store;
    if (const Json* opened = r.Member("openedFromNotification")) {
        // The range is tested on 64 bits before narrowing, so 2147483648 is refused and does not
        // wrap to a negative id. A number written as 1.0 is refused too, since it parses as
        // floating point.
        if (!opened->is_number_integer() || opened->get<std::int64_t>() < INT32_MIN ||
            opened->get<std::int64_t>() > INT32_MAX) {
            error = "openedFromNotification must be a notification id (an integer)";
            return std::nullopt;
        }
        s.openedFromNotification = opened->get<std::int32_t>();
    }
    return s;
}

// The first variable that yields a country wins: "en_GB.UTF-8" gives GB. "C" has no underscore and
// moves the search to the next variable; if none helps, the answer is US.
std::string CountryFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale = value;
        const auto underscore = locale.find('_');
        // Two characters must follow the underscore: in "en_G" it is at 2, and 5 exceeds the
        // length of 4, so the variable is skipped.
        if (underscore == std::string::npos || underscore + 3 > locale.size()) continue;
        std::string country = locale.substr(underscore + 1, 2);
        if (std::all_of(country.begin(), country.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return country;
    }
    return "US";
}

SimulatedJavaSide::SimulatedJavaSide(SimSettings settings, std::filesystem::path analyticsDir)
    : _settings(std::move(settings)), _analyticsDir(std::move(analyticsDir)) {
    // Without a directory the map stays empty, which is what makes Record do nothing. With one,
    // each file is still created only at its first line.
    if (_analyticsDir.empty()) return;
    _analytics[Service::Thinking] = std::make_unique<JsonLines>(_analyticsDir / "thinkinganalytics.jsonl");
    _analytics[Service::AppsFlyer] = std::make_unique<JsonLines>(_analyticsDir / "appsflyer.jsonl");
    _analytics[Service::Firebase] = std::make_unique<JsonLines>(_analyticsDir / "firebase.jsonl");
    _analytics[Service::Facebook] = std::make_unique<JsonLines>(_analyticsDir / "facebook.jsonl");
}

// The start is included and the end is not, so secondsLeft is above zero whenever an ad is
// returned. ShowAd may set a start that is still ahead; until then nothing shows.
std::optional<SimulatedJavaSide::ShowingAd> SimulatedJavaSide::Showing() const {
    const double now = Now();
    if (now < _adFrom || now >= _adUntil) return std::nullopt;
    return ShowingAd{_lastAdRewarded, _adUntil - now};
}

double SimulatedJavaSide::Now() const { return Clock::Current().RealtimeSinceStartup(); }

// A negative delay counts as zero. Even then the action waits for a Poll and never runs inside the
// call that queued it. The running number keeps actions due at the same moment in the order they
// were queued.
void SimulatedJavaSide::After(double seconds, std::function<void(NativeBridge&)> action) {
    _scheduled.push_back({Now() + std::max(0.0, seconds), _order++, std::move(action)});
}

// Posting happens when the delay is over. As the bridge polls before it delivers, a message posted
// in Poll can reach its receiver in the same frame.
void SimulatedJavaSide::Message(double seconds, std::string object, std::string method, std::string argument) {
    After(seconds, [m = NativeMessage{std::move(object), std::move(method), std::move(argument)}](NativeBridge& bridge) {
        bridge.Post(m);
    });
}

void SimulatedJavaSide::Poll(NativeBridge& bridge) {
    // Queued at the first poll and not in the constructor, so the consent delay counts from when
    // frames begin to run.
    if (!_consentScheduled) {
        _consentScheduled = true;
        if (_settings.consent) Message(_settings.consentAfter, "WenloUtils", "TrackATT", *_settings.consent);
    }
    const double now = Now();
    // Due actions in time order; what they schedule waits for a later poll.
    std::vector<Scheduled> due;
    // Moves the actions still waiting to the front and those due to the back, from split on.
    auto split = std::stable_partition(_scheduled.begin(), _scheduled.end(), [now](const Scheduled& s) { return s.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_scheduled.end()));
    // The due actions leave the queue before any of them runs, because an action may call After,
    // and growing the vector during a walk over it would invalidate the iterators.
    _scheduled.erase(split, _scheduled.end());
    // After a long frame several moments may have passed at once: an action due at 1.5 runs before
    // one due at 2.0, even if it was queued later.
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& s : due) s.action(bridge);
}

NativeAnswer SimulatedJavaSide::Invoke(const NativeCall& call) {
    if (call.javaClass == AdvertisingProxyClass) return Ads(call);
    if (call.javaClass == AppsflyerClass) return Appsflyer(call);
    if (call.javaClass == FacebookClass) return Facebook(call);
    if (call.javaClass == FirebaseClass) return Firebase(call);
    if (call.javaClass == ThinkingClass) return Thinking(call);
    if (call.javaClass == HelperClass) return Helper(call);
    return Missing();
}

std::string SimulatedJavaSide::Impression(std::string_view adsType, const std::string& placement) const {
    OrderedJson data;
    data["AdsType"] = adsType;
    data["Mediation"] = _settings.network;
    data["AdUnit"] = _settings.adUnit;
    data["Value"] = _settings.revenue;
    data["Precision"] = _settings.precision;
    data["Placement"] = placement;
    data["CurrencyCode"] = _settings.currency;
    return data.dump();
}

// Turns one call into a timed script. With showAfter 0.5 and closeAfter 5, focus loss, Show and
// Impression fall due 0.5 seconds after the call, then focus return, Close and Loaded at 5
// seconds. Both delays count from the call, and messages sharing a moment keep the order in which
// they are queued here.
void SimulatedJavaSide::ShowAd(bool rewarded, const std::string& placement) {
    const SimSettings::AdKind& kind = rewarded ? _settings.rewarded : _settings.interstitial;
    const std::string prefix = rewarded ? "OnRewardAd" : "OnInterstitialAd";
    const std::string object = "AdvertisingProxy";
    OrderedJson close;
    close["Placement"] = placement;
    close["Mediation"] = "Ironsource";
    const double show = _settings.showAfter;
    // An ad that is not ready never appears: the focus stays, the showing window is untouched, and
    // the app hears only a close with status "fail".
    if (!kind.ready) {
        close["Status"] = "fail";
        Message(show, object, prefix + "Close", close.dump());
        return;
    }
    // The ad's own screen takes the focus while it shows.
    After(show, [](NativeBridge& bridge) { bridge.PostFocus(false); });
    Message(show, object, prefix + "Show", placement);
    if (kind.impression) Message(show, object, prefix + "Impression", Impression(rewarded ? "rewarded_video" : "interstitial", placement));
    // The end can't come before the start. With showAfter 2 and closeAfter 1 both are 2, so the
    // events still arrive in order but Showing finds an empty window.
    const double end = std::max(show, kind.closeAfter);
    _lastAdRewarded = rewarded;
    _adFrom = Now() + show;
    _adUntil = Now() + end;
    After(end, [](NativeBridge& bridge) { bridge.PostFocus(true); });
    // "never" holds back the close message alone; the focus still returns and the next ad is still
    // announced as loaded.
    if (kind.close != "never") {
        close["Status"] = kind.close;
        Message(end, object, prefix + "Close", close.dump());
    }
    Message(end, object, prefix + "Loaded", "sim-" + std::to_string(++_loadedId));
}

NativeAnswer SimulatedJavaSide::Ads(const NativeCall& call) {
    const std::string& m = call.method;
    if (m == "initialize") {
        // A kind set as not ready announces no load. The banner has no such setting and always
        // does.
        if (_settings.rewarded.ready) Message(_settings.showAfter, "AdvertisingProxy", "OnRewardAdLoaded", "sim-" + std::to_string(++_loadedId));
        if (_settings.interstitial.ready)
            Message(_settings.showAfter, "AdvertisingProxy", "OnInterstitialAdLoaded", "sim-" + std::to_string(++_loadedId));
        Message(_settings.showAfter, "AdvertisingProxy", "OnBannerLoaded", "sim-" + std::to_string(++_loadedId));
        return {};
    }
    // Readiness is a fixed setting, so it does not drop while an ad is showing or after it was
    // shown.
    if (m == "isReadyRewardAd") return Answer(_settings.rewarded.ready);
    if (m == "isReadyInterstitial") return Answer(_settings.interstitial.ready);
    if (m == "showRewardAds") {
        ShowAd(true, TextArg(call, 0));
        return {};
    }
    if (m == "showInterstitialAds") {
        ShowAd(false, TextArg(call, 0));
        return {};
    }
    if (m == "showBanner") {
        // Counts an impression only when the banner goes from hidden to shown; repeated calls send
        // no second one until hideBanner resets the flag.
        if (!_bannerShown && _settings.bannerImpression)
            Message(_settings.showAfter, "AdvertisingProxy", "OnBannerImpression", Impression("banner", ""));
        _bannerShown = true;
        return {};
    }
    if (m == "hideBanner") {
        _bannerShown = false;
        return {};
    }
    return Missing();
}

NativeAnswer SimulatedJavaSide::Appsflyer(const NativeCall& call) {
    const std::string& m = call.method;
    if (m == "setCustomerUserId") {
        // Stored before Record runs, so the line for this very call already carries the new id.
        _appsflyerUser["customer_user_id"] = TextArg(call, 0);
        Record(Service::AppsFlyer, m, nullptr, OrderedJson::object());
        return {};
    }
    if (m == "initialize") {
        Record(Service::AppsFlyer, m, nullptr, OrderedJson::object());
        // The remaining choice, "none", sends neither message, which leaves the app waiting for
        // its conversion data.
        if (_settings.conversion == "success")
            Message(_settings.conversionAfter, "AppsflyerSDK", "OnConversionDataSuccess", _settings.conversionData.dump());
        else if (_settings.conversion == "fail")
            Message(_settings.conversionAfter, "AppsflyerSDK", "OnConversionDataFail", "simulated conversion failure");
        return {};
    }
    if (m == "sendEvent") {
        Record(Service::AppsFlyer, m, &TextArg(call, 0), ObjectArg(call, 1));
        return {};
    }
    return Missing();
}

NativeAnswer SimulatedJavaSide::Facebook(const NativeCall& call) {
    const std::string& m = call.method;
    if (m == "initialize" || m == "autoLogin" || m == "logout") {
        Record(Service::Facebook, m, nullptr, OrderedJson::object());
        return {};
    }
    if (m == "logAppEvent") {
        // The number of arguments tells the forms apart: a name alone is logged with an empty
        // object, two are name and parameters, three are name, value and parameters.
        OrderedJson properties = OrderedJson::object();
        if (call.args.size() == 2) properties = ObjectArg(call, 1);
        if (call.args.size() == 3) {
            properties = ObjectArg(call, 2);
            // The value gets its own member beside the parameters, so it can't collide with a
            // parameter of the same name.
            Record(Service::Facebook, m, &TextArg(call, 0), OrderedJson{{"valueToSum", call.args[1].AsNumber()}, {"params", properties}});
            return {};
        }
        Record(Service::Facebook, m, &TextArg(call, 0), properties);
        return {};
    }
    // Login and user info are answered by a later message and not by the return value, and neither
    // is written to the analytics file.
    if (m == "login") {
        Message(_settings.showAfter, "FacebookSDK", "OnComplateLogin", "facebook");
        return {};
    }
    if (m == "getUserInfo") {
        Message(_settings.showAfter, "FacebookSDK", "OnGetUserInfo", R"({"Name":"Sim Player","Status":"succ"})");
        return {};
    }
    if (m == "getUserID") return Answer(std::string("sim-facebook-user"));
    return Missing();
}

NativeAnswer SimulatedJavaSide::Firebase(const NativeCall& call) {
    const std::string& m = call.method;
    if (m == "initialize") {
        Record(Service::Firebase, m, nullptr, OrderedJson::object());
        return {};
    }
    if (m == "setUserProperty") {
        // Kept for the rest of the run, so later lines of this service show the property as well.
        _firebaseUser[TextArg(call, 0)] = TextArg(call, 1);
        Record(Service::Firebase, m, nullptr, OrderedJson{{TextArg(call, 0), TextArg(call, 1)}});
        return {};
    }
    if (m == "logEvent") {
        Record(Service::Firebase, m, &TextArg(call, 0), ObjectArg(call, 1));
        return {};
    }
    if (m == "logCrash") {
        Record(Service::Firebase, m, &TextArg(call, 0), OrderedJson{{"stack", TextArg(call, 1)}});
        return {};
    }
    return Missing();
}

NativeAnswer SimulatedJavaSide::Thinking(const NativeCall& call) {
    const std::string& m = call.method;
    if (m == "initialize" || m == "enableAutoTrack") {
        Record(Service::Thinking, m, nullptr, OrderedJson::object());
        return {};
    }
    if (m == "identify" || m == "setAccoundId") {
        _thinkingUser[m == "identify" ? "#distinct_id" : "#account_id"] = TextArg(call, 0);
        Record(Service::Thinking, m, nullptr, OrderedJson::object());
        return {};
    }
    if (m == "track") {
        // The event starts from the super properties and its own values win: super {level 1, vip
        // true} with given {level 2} logs level 2 and vip true.
        OrderedJson properties = _thinkingSuper;
        const OrderedJson given = ObjectArg(call, 1);
        // Null in place of the properties logs null and drops the super properties too, whereas
        // leaving the argument out logs the super properties alone.
        if (call.args.size() > 1 && given.is_null()) properties = nullptr;  // the SDK was handed null
        else Merge(properties, given);
        const std::string& name = TextArg(call, 0);
        // A timer serves one event: started at 10 and tracked at 12.5 it adds a duration of 2.5,
        // and the next track of that name has none. It is used up even when the properties are
        // null and can't hold the duration.
        if (auto timer = _thinkingTimers.find(name); timer != _thinkingTimers.end()) {
            if (properties.is_object()) properties["#duration"] = Now() - timer->second;
            _thinkingTimers.erase(timer);
        }
        Record(Service::Thinking, m, &name, properties);
        return {};
    }
    if (m == "timeEvent") {
        // Timing the same name again restarts it from now.
        _thinkingTimers[TextArg(call, 0)] = Now();
        Record(Service::Thinking, m, &TextArg(call, 0), OrderedJson::object());
        return {};
    }
    if (m == "userSet" || m == "userSetOnce" || m == "userAdd") {
        const OrderedJson given = ObjectArg(call, 0);
        if (given.is_object()) {
            for (const auto& [key, value] : given.items()) {
                // The first value stays, whichever call set it; later ones are skipped for that
                // key only.
                if (m == "userSetOnce" && _thinkingUser.contains(key)) continue;
                if (m == "userAdd") {
                    // A missing or non-numeric old value counts as 0, and so does a non-numeric
                    // addend: 3 plus 2 gives 5, 3 plus a text stays 3. The sum is stored as a
                    // floating-point number.
                    const double before = _thinkingUser.contains(key) && _thinkingUser[key].is_number() ? _thinkingUser[key].get<double>() : 0;
                    _thinkingUser[key] = before + (value.is_number() ? value.get<double>() : 0);
                } else {
                    _thinkingUser[key] = value;
                }
            }
        }
        // The line holds what this call was given under properties, and the resulting totals under
        // user_properties.
        Record(Service::Thinking, m, nullptr, given);
        return {};
    }
    if (m == "setSuperProperties") {
        // Super properties add up over calls: a new call replaces only the names it gives.
        Merge(_thinkingSuper, ObjectArg(call, 0));
        Record(Service::Thinking, m, nullptr, ObjectArg(call, 0));
        return {};
    }
    return Missing();
}

NativeAnswer SimulatedJavaSide::Helper(const NativeCall& call) {
    if (call.method == "GetCountryCode")
        return Answer(_settings.countryCode.empty() ? CountryFromEnvironment() : _settings.countryCode);
    if (call.method == "Quit") {
        // Put off to a later Poll, so the Java call returns to its caller before the app is asked
        // to end.
        After(0, [](NativeBridge& bridge) { bridge.RequestAppQuit(); });
        return {};
    }
    return Missing();
}

// Writes one line for a call. Handlers update their user properties first, so the line shows the
// state after the call. A null event is for calls that concern no named event.
void SimulatedJavaSide::Record(Service service, std::string_view call, const std::string* event, const OrderedJson& properties) {
    auto it = _analytics.find(service);
    if (it == _analytics.end()) return;
    OrderedJson line;
    line["time"] = IsoTime(Clock::Current().UtcNow());
    line["call"] = call;
    // Written as JSON null and not left out, so each line has the same members.
    line["event"] = event ? OrderedJson(*event) : OrderedJson(nullptr);
    line["properties"] = properties;
    switch (service) {
    case Service::Thinking: line["user_properties"] = _thinkingUser; break;
    case Service::Firebase: line["user_properties"] = _firebaseUser; break;
    case Service::AppsFlyer: line["user_properties"] = _appsflyerUser; break;
    // No user properties are kept for this service; the empty object keeps its lines in the same
    // shape as the others.
    case Service::Facebook: line["user_properties"] = OrderedJson::object(); break;
    }
    it->second->Write(line);
}

} // namespace pk
