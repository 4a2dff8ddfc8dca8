/*
 * Turns the argument list into one of three jobs, solving, replaying or checking tables, and
 * returns the exit status. Parse fills Options and throws UsageError for a bad option or
 * combination, which Run answers with the usage text. Failures after that are caught nearer the
 * work: Solve reports a bad file and goes on to the next, while a failed replay ends with status
 * 2.
 */
#include "tools/levelcheck/CommandLine.h"

#include "tools/levelcheck/BoardText.h"
#include "tools/levelcheck/LevelFile.h"
#include "tools/levelcheck/Replay.h"
#include "tools/levelcheck/Solver.h"
#include "tools/levelcheck/TableCheck.h"
#include "tools/levelcheck/TapList.h"

#include "platform/storage/Resources.h"

#include <charconv>
#include <optional>

#ifndef PLONKIT_ASSETS_DIR
// Used when the build does not define the folder; being relative, it resolves against the working
// directory.
#define PLONKIT_ASSETS_DIR "assets"
#endif

namespace levelcheck {

namespace {

struct Options {
    // Negative means no limit, and it is also how Parse and Verdict tell that --steps was not
    // given, so 0 counts as a real limit.
    int steps = -1;
    bool challenge = false;
    // Optional rather than a plain string, so that an empty tap list still selects replay mode.
    std::optional<std::string> replay;
    bool tables = false;
    bool help = false;
    std::vector<std::string> files;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// from_chars stops at the first character that does not fit, so the end check is what rejects
// "12x". It reports empty and overflowing text through ec, but accepts a minus sign, hence the
// test for n < 0.
int ReadSteps(const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size() || n < 0)
        throw UsageError("--steps needs a whole number of 0 or more, not \"" + text + "\"");
    return n;
}

Options Parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option or a file. The
        // value is taken whatever it looks like: after --replay, even "--tables" is a tap list.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--steps") o.steps = ReadSteps(value());
        else if (a == "--challenge") o.challenge = true;
        else if (a == "--replay") o.replay = value();
        else if (a == "--tables") o.tables = true;
        else if (a.starts_with("--")) throw UsageError("unknown option " + a);
        else o.files.push_back(a);
    }
    // Help skips the combination checks, so it works without a file; unknown options and missing
    // values have already thrown by now.
    if (o.help) return o;
    if (o.tables) {
        if (o.replay || o.challenge || o.steps >= 0) throw UsageError("--tables takes no other option");
        if (o.files.size() > 1) throw UsageError("--tables takes at most one assets folder");
    } else if (o.replay) {
        if (o.files.size() != 1) throw UsageError("--replay takes exactly one level file");
    } else if (o.files.empty()) {
        throw UsageError("no level file given");
    }
    return o;
}

// Builds the text after the file name, such as "can be won within 12 steps (deadlock rule): fewest
// steps 9, taps: " and the tap list.
std::string Verdict(const SolveResult& r, const Options& o) {
    const std::string within = o.steps >= 0 ? " within " + std::to_string(o.steps) + " steps" : "";
    const std::string rule = o.challenge ? " (deadlock rule)" : "";
    switch (r.outcome) {
    case SolveResult::Outcome::Won:
        return "can be won" + within + rule + ": fewest steps " + std::to_string(r.steps) + ", taps: " +
               TapList::Format(r.taps);
    case SolveResult::Outcome::GaveUp:
        return "search gave up after " + std::to_string(r.states) + " boards" + rule;
    // Leaves the switch for the shared ending below, which adds the number of boards searched.
    case SolveResult::Outcome::NotWinnable: break;
    }
    return "cannot be won" + within + rule + " (" + std::to_string(r.states) +
           (r.states == 1 ? " board" : " boards") + " searched)" +
           (r.skippedBoards ? " (boards where a wheel crushed part of a cube group were not searched)" : "");
}

int Solve(const Options& o, std::ostream& out, std::ostream& err) {
    // The worst result wins: 2 is set unconditionally, 1 only over 0. A level that cannot be won,
    // an unreadable file and another unwinnable level give 1, 2, 2.
    int status = 0;
    for (const std::string& file : o.files) {
        // The try block sits inside the loop so that one bad file does not keep the others from
        // being solved.
        try {
            SolveOptions options;
            options.stepLimit = o.steps;
            options.challenge = o.challenge;
            const SolveResult r = Solver::Solve(LevelFile::Load(file), options);
            out << file << ": " << Verdict(r, o) << "\n";
            if (r.outcome != SolveResult::Outcome::Won && status == 0) status = 1;
        } catch (const std::exception& e) {
            err << "levelcheck: " << e.what() << "\n";
            status = 2;
        }
    }
    return status;
}

} // namespace

// Printed both for --help and after an argument error. The exit codes named here come from Run and
// Solve, and from Replay and TableCheck, whose results Run passes on unchanged.
const char* CommandLine::Usage() {
    return "Usage:\n"
           "  levelcheck [--steps N] [--challenge] FILE...\n"
           "      For each level file: whether it can be won (within N steps when given), the\n"
           "      fewest steps and one winning tap list. --challenge: a solution may not pass\n"
           "      through a board the game reports as deadlocked.\n"
           "  levelcheck [--steps N] [--challenge] --replay \"TAPS\" FILE\n"
           "      Plays TAPS, a space-separated list of x,y (tap a cell), u (undo) and h:x,y\n"
           "      (the hammer on a cell); after each prints the gameplay events, the board,\n"
           "      the steps left and the status.\n"
           "  levelcheck --tables [ASSETS]\n"
           "      Checks every row of ASSETS/Json/cfgLevelData.json within its LevelSteps, the\n"
           "      challenge pools under the deadlock rule and the fallback files Level2..Level60\n"
           "      (but 36 and 44). ASSETS defaults to the game's assets folder.\n"
           "\n"
           "A step is what the game's step counter counts: an arrow slid or left the board, a\n"
           "cube group moved or left, a saw destroyed an arrow that had not moved. Blocked\n"
           "taps and wheel turns are free. Solutions never use the hammer.\n"
           "\n"
           "Exit status: 0 all levels can be won (or the replay ran), 1 some level cannot be\n"
           "won or the search gave up, 2 bad arguments, tap list, level file or tables.\n"
           "\n";
}

int CommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    try {
        o = Parse(args);
    } catch (const UsageError& e) {
        err << "levelcheck: " << e.what() << "\n" << Usage();
        return 2;
    }
    if (o.help) {
        out << Usage() << BoardText::Legend();
        return 0;
    }
    if (o.tables) {
        // The folder is chosen in order: the one named on the command line, then one found beside
        // the executable, then this built-in path.
        std::filesystem::path assets = PLONKIT_ASSETS_DIR;
        if (!o.files.empty()) assets = o.files.front();
        else if (auto beside = pk::Resources::FindBesideExecutable()) assets = *beside;
        return TableCheck::Run(assets, out, err);
    }
    if (o.replay) {
        try {
            // The taps are parsed before the level is loaded, so a bad tap list is reported even
            // when the file is bad too.
            const auto actions = TapList::Parse(*o.replay);
            return Replay::Run(LevelFile::Load(o.files.front()), actions, o.challenge, o.steps, out);
        } catch (const std::exception& e) {
            err << "levelcheck: " << e.what() << "\n";
            return 2;
        }
    }
    return Solve(o, out, err);
}

} // namespace levelcheck
