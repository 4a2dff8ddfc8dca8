#include "platform/storage/JsonMap.h"

#include <set>
#include <vector>

namespace pk {
namespace {

// Where the parser stands, so a fault can be named by its path.
struct Frame {
    bool object = false;
    std::set<std::string> keys;  // only when repeated members are refused
    std::string key;
    long index = -1;
};

// The path of the value being read: in an array, the element after the last
// one finished.
std::string PathOf(const std::vector<Frame>& frames, bool pending) {
    std::string path;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (f.object) {
            path += path.empty() ? f.key : "." + f.key;
        } else {
            const bool last = i + 1 == frames.size();
            path += '[' + std::to_string(f.index + (pending && last ? 1 : 0)) + ']';
        }
    }
    return path;
}

std::string FieldText(const std::string& path) { return path.empty() ? std::string("(root)") : path; }

[[noreturn]] void Refuse(const std::string& file, const nlohmann::json::exception& e) {
    if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        throw JsonMapError(file + ": not valid JSON at byte " + std::to_string(syntax->byte) + ": " + e.what());
    throw JsonMapError(file + ": not valid JSON: " + e.what());
}

// The slower parse that knows where it stands: it names repeated members and
// the field of a number too large for JSON.
nlohmann::json WatchedParse(const std::string& text, const std::string& file, bool rejectRepeatedMembers) {
    std::vector<Frame> frames;
    std::optional<std::string> repeated;
    auto element = [&frames] {
        if (!frames.empty() && !frames.back().object) ++frames.back().index;
    };
    nlohmann::json::parser_callback_t watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            element();
            frames.push_back(Frame{event == E::object_start, {}, {}, -1});
            break;
        case E::object_end:
        case E::array_end:
            if (!frames.empty()) frames.pop_back();
            break;
        case E::key: {
            Frame& top = frames.back();
            top.key = parsed.get<std::string>();
            if (rejectRepeatedMembers && !top.keys.insert(top.key).second && !repeated)
                repeated = PathOf(frames, false);
            break;
        }
        case E::value:
            element();
            break;
        }
        return true;
    };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, watch);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double ("1e999"): the parser stands on its value.
        throw JsonMapError(file + ": field '" + FieldText(PathOf(frames, true)) + "': not valid JSON: " + e.what());
    } catch (const nlohmann::json::exception& e) {
        Refuse(file, e);
    }
    if (repeated) throw JsonMapError(file + ": field '" + FieldText(*repeated) + "': member appears twice");
    return document;
}

} // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& file, bool rejectRepeatedMembers) {
    if (rejectRepeatedMembers) return WatchedParse(text, file, true);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
        return WatchedParse(text, file, false);  // only to name the field; it throws
    } catch (const nlohmann::json::exception& e) {
        Refuse(file, e);
    }
}

} // namespace pk
