/*
 * Checks level tables by solving the level files they name and comparing step counts. Run loads
 * the tables, then for each row gets the file's solution from Results, has Judge turn it and the
 * row's budget into a verdict, and prints one line. A failed check does not stop the run: it is
 * counted and reflected in the exit status. Only unreadable tables end it early.
 */
#include "tools/levelcheck/TableCheck.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/ConstReader.h"
#include "game/core/config/challenge_const.h"
#include "game/gameplay/model/ReadLevelData.h"
#include "platform/storage/Resources.h"
#include "tools/levelcheck/LevelFile.h"
#include "tools/levelcheck/Solver.h"

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace levelcheck {

namespace {

// Each file is solved once per rule; rows only compare budgets with it.
class Results {
public:
    struct Entry {
        std::optional<SolveResult> result;
        std::string error;  // the file is missing or invalid
    };

    // Solves with no step limit, so the cached answer is the file's true minimum and fits whatever
    // budget a row brings. The rule is part of the key because it can change the outcome. Errors
    // are cached too, so a bad file is read once per rule. The reference stays valid as later
    // files are added, since std::map does not move its elements.
    const Entry& Get(int file, bool challenge) {
        auto key = std::make_pair(file, challenge);
        auto it = _cache.find(key);
        if (it != _cache.end()) return it->second;
        Entry e;
        const std::string name = "LevelData/Level" + std::to_string(file);
        try {
            if (auto text = pk::Resources::LoadText(name)) {
                SolveOptions options;
                options.challenge = challenge;
                e.result = Solver::Solve(LevelFile::Parse(*text, name), options);
            } else {
                e.error = name + " is missing (the game would load a random Level2..Level60 instead)";
            }
        } catch (const std::exception& ex) {
            e.error = ex.what();
        }
        return _cache.emplace(key, std::move(e)).first->second;
    }

private:
    std::map<std::pair<int, bool>, Entry> _cache;
};

// The verdict on one file under one budget; empty when it passes.
std::string Judge(const Results::Entry& e, int budget) {
    // The error test must come first: result is empty when loading or solving threw, and the next
    // line dereferences it.
    if (!e.error.empty()) return e.error;
    const SolveResult& r = *e.result;
    // Both outcomes without a win are handled before the budget, because steps stays 0 for them
    // and would pass as within any limit.
    if (r.outcome == SolveResult::Outcome::GaveUp)
        return "search gave up after " + std::to_string(r.states) + " boards";
    if (r.outcome == SolveResult::Outcome::NotWinnable)
        return std::string("cannot be won") + (r.skippedBoards ? " (some boards could not be searched)" : "");
    // A negative budget means no limit, while 0 is a real one. With a fewest of 12, a budget of 12
    // passes and 10 gives "needs 12 steps, budget 10".
    if (budget >= 0 && r.steps > budget)
        return "needs " + std::to_string(r.steps) + " steps, budget " + std::to_string(budget);
    return {};
}

std::string Fewest(const Results::Entry& e) {
    return e.result && e.result->outcome == SolveResult::Outcome::Won ? "fewest " + std::to_string(e.result->steps) : "";
}

} // namespace

int TableCheck::Run(const std::filesystem::path& assets, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    pk::Resources::SetRoot(assets);
    std::vector<cfgLevelData> rows;
    std::vector<cfgChallengeLevel> challenges;
    try {
        rows = ConfigManager::LoadTableJson<cfgLevelData>("Json/cfgLevelData");
        challenges = ConfigManager::LoadTableJson<cfgChallengeLevel>("Json/cfgChallengeLevel");
        // Fills challenge_const, whose CyclePool is read below when the pools are gathered, so
        // this has to come before the checks.
        ConfigFile::Load(challenge_const::File, [](const nlohmann::json& j, const std::string& name) {
            ConstReader::Apply<challenge_const>(j, name);
        });
    } catch (const std::exception& e) {
        err << "levelcheck: the level tables under " << assets.string() << " cannot be read: " << e.what() << "\n";
        return 2;
    }

    Results results;
    int checks = 0, failed = 0;
    auto check = [&](const std::string& what, int file, int budget, bool challenge) {
        ++checks;
        const auto& e = results.Get(file, challenge);
        const std::string verdict = Judge(e, budget);
        const std::string limit = budget >= 0 ? std::to_string(budget) + " steps" : "no limit";
        out << what << ": Level" << file << ", " << limit << (challenge ? ", deadlock rule" : "") << ": ";
        if (verdict.empty()) {
            out << "ok, " << Fewest(e) << "\n";
        } else {
            ++failed;
            out << "FAILED: " << verdict << "\n";
        }
    };

    for (const cfgLevelData& row : rows)
        check("cfgLevelData " + std::to_string(row.Id), row.LevelShape, row.LevelSteps, false);

    // A set, so a pool named by several challenge rows or also by CyclePool is checked once.
    std::set<int> pools;
    for (const cfgChallengeLevel& c : challenges) pools.insert(c.LevelConfig);
    for (int p : challenge_const::CyclePool) pools.insert(p);
    for (int pool : pools) {
        int found = 0;
        for (const cfgLevelData& row : rows) {
            if (row.Pools != pool) continue;
            ++found;
            check("challenge pool " + std::to_string(pool) + ", row " + std::to_string(row.Id), row.LevelShape,
                  row.LevelSteps, true);
        }
        // A pool without rows never reaches check, so it is counted here as one failed check;
        // otherwise it would go unnoticed.
        if (found == 0) {
            ++checks;
            ++failed;
            out << "challenge pool " << pool << ": FAILED: no cfgLevelData row has this pool\n";
        }
    }

    // These 57 files are checked without a limit under the plain rule, so those already solved for
    // a cfgLevelData row come from the cache.
    for (int file = 2; file <= 60; ++file)
        if (file != 36 && file != 44) check("fallback", file, -1, false);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << checks << " checks, " << failed << " failed, " << seconds << " s\n";
    return failed == 0 ? 0 : 1;
}

} // namespace levelcheck
