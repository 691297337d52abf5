// Power cuts while the bot plays and shops: the store's files on a VFS that, at a random write,
// loses every write since each file's last sync. The game's own store then reopens the folder, and
// it must hold exactly the values of the commits before the cut, or of those and the one the cut
// hit, whole: never a commit the game was told was done lost, never a commit in part, never a file
// SQLite's integrity check refuses. One trial in three cuts inside a purchase or an unlock.
//
//   power_cut --trials 200 [--seed N]
#include "PowerCutVfs.h"

#include "driver/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/Store.h"
#include "engine/store/StoreService.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::optional<engine::StoreEntry>>;  // none: deleted

// Keys the game writes together in one commit: a purchase's skin list, an unlock's block.
constexpr const char* kPurchaseKey = "LevelsComplete";
constexpr const char* kUnlockKey = "level_opened";

// What the game was told about its store up to the cut.
struct History {
    std::vector<Values> commits;  // in order, each as it was committed
    Values current;               // writes of the commit being made
    Values inFlight;              // at the cut: the commit it hit (possibly empty)
    std::size_t committedAtCut = 0;
};

engine::StoreEntry EntryOf(const engine::StoreWrite& w) {
    return {std::string(w.key), *w.kind, w.intValue, w.floatValue, std::string(w.textValue)};
}

// Follows the store's writes into `history` until the cut; `pending` hears each write as it starts.
void Listen(engine::Store& store, History& history, const bool& cut, std::function<void(std::string_view)> pending) {
    store.SetWriteListener([&history, &cut, pending](engine::StoreWriteStage stage, const engine::StoreWrite& w) {
        if (cut) return;
        Values& into = stage == engine::StoreWriteStage::Committed ? history.current : history.inFlight;
        into[std::string(w.key)] = w.kind ? std::optional(EntryOf(w)) : std::nullopt;
        if (stage == engine::StoreWriteStage::Pending) pending(w.key);
    });
    store.SetCommitObserver([&history, &cut] {
        if (cut) return;
        history.commits.push_back(std::exchange(history.current, {}));
        history.inFlight.clear();
    });
}

std::map<std::string, engine::StoreEntry> Apply(std::map<std::string, engine::StoreEntry> state, const Values& commit) {
    for (const auto& [key, value] : commit) {
        if (value) state[key] = *value; else state.erase(key);
    }
    return state;
}

std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    sqlite3_stmt* check = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

struct Tally {
    int trials = 0, cuts = 0, inPurchase = 0, inUnlock = 0, inFlightLanded = 0, lost = 0, torn = 0, damaged = 0;
};

// Plays on `folder` until the cut (or `runs` runs), with the game's writes on the power-cut VFS.
// With `aim`, the cut waits for a write of that key and lands on one of the next two file writes: a
// group's writes reach the files as it commits.
History Play(reliability::PowerCutVfs& vfs, const fs::path& folder, std::uint32_t seed, int runs,
             std::mt19937& random, const char* aim) {
    History history;
    bool cut = false;
    vfs.OnCut([&] {
        cut = true;
        history.committedAtCut = history.commits.size();
    });
    vfs.MakeDefault(true);
    {
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        engine.random().Seed(seed);
        engine.SetDataDirectory(folder);
        engine::Store& store = engine.Get<engine::StoreService>().store();
        Listen(store, history, cut, [&](std::string_view key) {
            if (aim && key == aim) {
                vfs.CutAt(vfs.writes() + 1 + random() % 2);
                aim = nullptr;
            }
        });
        {
            const engine::EngineScope scope{engine};
            engine.scene().Load("scenes/game");
        }
        bot::BotSettings settings;
        settings.shops = true;
        settings.playSeconds = 2;  // short runs, so that purchases and unlocks come often
        driver::Autoplay autoplay(engine, settings, seed);
        for (int frame = 0; !cut && autoplay.runsFinished() < runs && frame < 200000; ++frame) autoplay.Frame();
    }
    vfs.MakeDefault(false);
    vfs.OnCut({});
    return history;
}

std::map<std::string, engine::StoreEntry> Read(const fs::path& file) {
    std::map<std::string, engine::StoreEntry> state;
    for (engine::StoreEntry& e : engine::Store(file).Entries()) state[e.key] = std::move(e);
    return state;
}

// A player's save part way: crystals to spend and a bar that the first run fills to an unlock.
void WriteStartingSave(const fs::path& folder) {
    fs::create_directories(folder);
    engine::Store store(folder / engine::StoreService::kFileName);
    store.SetInt("gold", 500);
    store.SetInt("level_opened_progress", 99);
}

std::string Describe(const std::map<std::string, engine::StoreEntry>& state) {
    std::string out;
    for (const auto& [key, e] : state) {
        out += " " + key + "=";
        switch (e.kind) {
            case engine::StoreEntry::Kind::Int: out += std::to_string(e.intValue); break;
            case engine::StoreEntry::Kind::Float: out += std::to_string(e.floatValue); break;
            case engine::StoreEntry::Kind::Text: out += "\"" + e.textValue + "\""; break;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 20;
    std::uint32_t seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--trials") == 0) trials = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else return std::fprintf(stderr, "usage: power_cut [--trials N] [--seed N]\n"), 64;
    }
    engine::Log::SetConsoleEnabled(false);
    std::mt19937 random(seed);
    std::string pattern = (fs::temp_directory_path() / "power-cut-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::perror("power_cut: mkdtemp"), 1;
    const fs::path work = pattern;
    reliability::PowerCutVfs vfs;
    constexpr int kRuns = 3;

    // How many file writes a whole session makes, to draw the cuts from.
    WriteStartingSave(work / "whole");
    vfs.Reset();
    const History whole = Play(vfs, work / "whole", seed, kRuns, random, nullptr);
    const std::uint64_t sessionWrites = vfs.writes();
    if (whole.commits.empty() || sessionWrites == 0) return std::fprintf(stderr, "power_cut: the session wrote nothing\n"), 1;

    Tally tally;
    for (int trial = 1; trial <= trials; ++trial) {
        const fs::path folder = work / ("trial-" + std::to_string(trial));
        WriteStartingSave(folder);
        const fs::path file = folder / engine::StoreService::kFileName;
        const auto start = Read(file);
        vfs.Reset();
        const char* aim = trial % 3 == 0 ? (trial % 2 ? kPurchaseKey : kUnlockKey) : nullptr;
        if (!aim) vfs.CutAt(1 + random() % sessionWrites);
        const History history = Play(vfs, folder, static_cast<std::uint32_t>(random()), kRuns, random, aim);
        ++tally.trials;
        if (!vfs.cut()) continue;  // the session ended first
        ++tally.cuts;
        tally.inPurchase += history.inFlight.count(kPurchaseKey) && history.inFlight.count("gold");
        tally.inUnlock += history.inFlight.count(kUnlockKey);

        // The game's own store reopens the folder, recovering its journal as it would at the next start.
        const auto reopened = Read(file);
        bool damaged = IntegrityOf(file) != "ok";
        for (const auto& entry : fs::directory_iterator(folder))
            damaged |= entry.path().filename().string().find(".damaged-") != std::string::npos;
        std::vector<std::map<std::string, engine::StoreEntry>> states{start};
        for (std::size_t i = 0; i < history.committedAtCut; ++i) states.push_back(Apply(states.back(), history.commits[i]));
        const auto withInFlight = Apply(states.back(), history.inFlight);
        if (damaged) {
            ++tally.damaged;
            std::printf("trial %d: the store is damaged after the cut\n", trial);
        } else if (reopened == withInFlight && !history.inFlight.empty()) {
            ++tally.inFlightLanded;
        } else if (reopened != states.back()) {
            std::size_t kept = states.size();
            while (kept-- > 0 && states[kept] != reopened) {}
            if (kept < states.size()) {
                tally.lost += static_cast<int>(history.committedAtCut - kept);
                std::printf("trial %d: %zu commits the game was told were done are lost\n", trial, history.committedAtCut - kept);
            } else {
                ++tally.torn;
                std::printf("trial %d: the store holds no state before or after a commit:%s\n", trial, Describe(reopened).c_str());
            }
        }
    }
    fs::remove_all(work);
    std::printf("trials %d  cuts %d  in a purchase %d  in an unlock %d  commits hit that landed whole %d  "
                "commits lost %d  commits torn %d  stores damaged %d  (session of %llu writes, seed %u)\n",
                tally.trials, tally.cuts, tally.inPurchase, tally.inUnlock, tally.inFlightLanded, tally.lost, tally.torn,
                tally.damaged, static_cast<unsigned long long>(sessionWrites), seed);
    return tally.lost || tally.torn || tally.damaged || tally.cuts == 0 ? 1 : 0;
}
