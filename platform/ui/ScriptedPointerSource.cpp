/*
 * Turns a text script into pointer input and plays it into the event system frame by frame. Load
 * reads a file and hands its text to Parse, which builds the step list or gives up at the first
 * bad line. The source keeps the script and hooks Feed into the frame; Feed walks the list with
 * _next and sits out frames with _wait. The engine and event system are held by reference, so both
 * must outlive the source.
 */
#include "platform/ui/ScriptedPointerSource.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrintableText.h"
#include "platform/storage/Resources.h"

#include <charconv>
#include <sstream>

namespace pk {
namespace {
template <class T>
bool Number(const std::string& word, T& out) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // from_chars stops at the first character it can't use, so "12x" gives 12 without an error;
    // the end check is what refuses it.
    return error == std::errc{} && end == word.data() + word.size();
}

bool Id(const std::string& word, PointerId& id) {
    if (word == "mouse") {
        id = kMousePointer;
        return true;
    }
    // A written -1 is refused although it equals kMousePointer, so the mouse is reachable only by
    // its word.
    return Number(word, id) && id >= 0;
}
} // namespace

std::optional<PointerScript> PointerScript::Parse(std::string_view text, std::string& error) {
    PointerScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cut before splitting, so a comment may follow a step on the same line.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        const auto fail = [&](const std::string& why) {
            error = "pointer script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        const std::string& verb = words[0];
        Step step;
        if (verb == "frames") {
            if (words.size() != 2 || !Number(words[1], step.frames) || step.frames < 1)
                return fail("\"frames\" needs one whole number of at least 1");
            step.isFrames = true;
        } else if (verb == "down" || verb == "move" || verb == "up") {
            if (words.size() != 4) return fail("\"" + verb + "\" needs ID X Y");
            if (!Id(words[1], step.input.id)) return fail("pointer id must be \"mouse\" or a touch number from 0, not \"" + PrintableText(words[1]) + "\"");
            if (!Number(words[2], step.input.position.x) || !Number(words[3], step.input.position.y))
                return fail("X and Y must be numbers");
            step.input.phase = verb == "down" ? PointerPhase::Down : verb == "move" ? PointerPhase::Move : PointerPhase::Up;
        } else if (verb == "cancel") {
            if (words.size() != 2) return fail("\"cancel\" needs ID");
            if (!Id(words[1], step.input.id)) return fail("pointer id must be \"mouse\" or a touch number from 0, not \"" + PrintableText(words[1]) + "\"");
            step.input.phase = PointerPhase::Cancel;
        } else {
            return fail("unknown step \"" + PrintableText(verb) + "\"");
        }
        script.steps.push_back(step);
    }
    return script;
}

std::optional<PointerScript> PointerScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    try {
        text = ReadDataFile(file);
    } catch (const FileReadError& e) {
        error = std::string("pointer script ") + e.what();
        return std::nullopt;
    }
    return Parse(text, error);
}

ScriptedPointerSource::ScriptedPointerSource(Engine& engine, EventSystem& events, PointerScript script)
    : _engine(engine), _events(events), _script(std::move(script)) {
    _hook = _engine.AddHook(FramePhase::PlatformEvents, [this] { Feed(); });
}

// The hook's lambda holds this, so it must not outlast the object.
ScriptedPointerSource::~ScriptedPointerSource() { _engine.RemoveHook(_hook); }

void ScriptedPointerSource::Feed() {
    // After "frames 3" read in frame 10, _wait drops to 2, 1 and 0 in frames 11 to 13, and the
    // call reaching 0 goes on to post.
    if (_wait > 0 && --_wait > 0) return;
    while (_next < _script.steps.size()) {
        // _next moves on before the return below, so a wait is not read twice.
        const PointerScript::Step& step = _script.steps[_next++];
        if (step.isFrames) {
            _wait = step.frames;
            return;
        }
        _events.Post(step.input);
    }
}

} // namespace pk
