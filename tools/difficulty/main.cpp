// difficulty: the bot plays many seeds as each player model and the tool reports, per track
// block, how often it fails there and at what speed, how high its runs climb, and what a run
// brings towards an unlock and a skin. Writes a table and a picture into docs/.
//
//   difficulty --seeds 1000 --profiles novice,casual,expert,perfect --table docs/difficulty.md --picture docs/difficulty.svg
//   difficulty --seeds 1000 --profiles novice --results novice.txt    (kept, to be tabled later:)
//   difficulty --from novice.txt casual.txt --table docs/difficulty.md
//   difficulty --seeds 30 --store unlocked --expect-every-block-passed
#include "Report.h"
#include "Workers.h"
#include "bot/HumanProfile.h"
#include "driver/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <set>
#include <sstream>

namespace {

struct Options {
    int seeds = 1000;
    std::uint32_t firstSeed = 1;
    int jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::string store = "fresh";
    int frameLimit = 600000;  // almost three hours of play at 60 frames a second
    std::vector<std::string> profiles{"perfect"};
    std::string results;              // keep every seed's result here
    std::vector<std::string> from;    // table these kept results instead of playing
    std::string resources;            // the game's resources from another folder
    std::string table, picture;
    std::string screen = "1080x1920";
    bool expectEveryBlockPassed = false;
    double expectMedianAbove = -1;
    bool expectWeakerFirst = false;
};

// What follows this line in an existing table is the docs' own text, and is kept when the table
// is written again.
const std::string kKeptBelow = "<!-- written by tools/difficulty above this line; the text below is kept -->";

std::string KeptText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t at = all.find(kKeptBelow);
    return at == std::string::npos ? std::string() : all.substr(at + kKeptBelow.size());
}

bool ReadResults(const std::string& path, std::vector<difficulty::SeedResult>& results) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "difficulty: cannot read " << path << "\n";
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        auto r = difficulty::Decode(line);
        if (!r) {
            std::cerr << "difficulty: " << path << " line " << number << " is not a kept result\n";
            return false;
        }
        results.push_back(std::move(*r));
    }
    return true;
}

std::optional<engine::Vector2> ParseScreen(const std::string& text) {
    int width = 0, height = 0;
    char by = 0, rest = 0;
    std::istringstream in(text);
    if (!(in >> width >> by >> height) || by != 'x' || in >> rest || width <= 0 || height <= 0) return std::nullopt;
    return engine::Vector2{static_cast<float>(width), static_cast<float>(height)};
}

// Replaces what the file held. The flush comes before the test because text still in the buffer
// could fail to reach the disk later; a file that did not open ends in the same message.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    if (out.flush()) return true;
    std::cerr << "difficulty: cannot write " << path << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"The bot plays many seeds: failures per track block, their speed, and run heights", "difficulty"};
    app.add_option("--seeds", o.seeds, "How many seeds to play, one run each")->check(CLI::PositiveNumber);
    app.add_option("--first-seed", o.firstSeed, "The first seed; the others follow it");
    app.add_option("--jobs", o.jobs, "Processes playing at once")->check(CLI::PositiveNumber);
    app.add_option("--store", o.store, "The store each run starts on: fresh, or unlocked (every block open)")
        ->check(CLI::IsMember({"fresh", "unlocked"}));
    app.add_option("--profiles", o.profiles, "The players the bot plays as, each over every seed: novice, casual, "
                                             "expert, perfect (the default)")
        ->delimiter(',')->check(CLI::IsMember(bot::ProfileNames()));
    app.add_option("--results", o.results, "Keep every seed's result in this file, to be tabled with --from")
        ->type_name("FILE");
    auto* from = app.add_option("--from", o.from, "Table the results kept in these files instead of playing")
        ->type_name("FILE")->check(CLI::ExistingFile);
    app.add_option("--resources", o.resources, "Play on the resources in this folder (default: the source tree's)")
        ->type_name("DIR")->check(CLI::ExistingDirectory);
    app.add_option("--frame-limit", o.frameLimit, "Frames after which a run that has not ended is left out")
        ->check(CLI::PositiveNumber);
    app.add_option("--screen", o.screen, "The screen the bot plays on, in pixels: 1080x2520 sees farther ahead")
        ->type_name("WxH")
        ->check([](const std::string& text) {
            return ParseScreen(text) ? std::string() : "a screen is WIDTHxHEIGHT in pixels, such as 1080x2520";
        });
    app.add_option("--table", o.table, "Write the Markdown table here")->type_name("FILE");
    app.add_option("--picture", o.picture, "Write the SVG picture here")->type_name("FILE");
    app.add_flag("--expect-every-block-passed", o.expectEveryBlockPassed,
                 "Fail unless every block was passed at least once");
    app.add_flag("--expect-weaker-first", o.expectWeakerFirst,
                 "Fail unless each player's median run climbs higher than the weaker player's before it");
    app.add_option("--expect-median-above", o.expectMedianAbove, "Fail unless the median run climbs past this height");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetConsoleEnabled(false);
    if (!o.resources.empty()) engine::Resources::SetRoot(o.resources);
    const difficulty::StartStore store =
        o.store == "unlocked" ? difficulty::StartStore::AllUnlocked : difficulty::StartStore::Fresh;
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < o.seeds; ++i) seeds.push_back(o.firstSeed + static_cast<std::uint32_t>(i));
    const engine::Vector2 screen = *ParseScreen(o.screen);
    const int blockCount = difficulty::BlockTemplateCount();

    std::vector<difficulty::SeedResult> results;
    if (*from) {
        for (const std::string& file : o.from)
            if (!ReadResults(file, results)) return 1;
    } else {
        for (const std::string& name : o.profiles) {
            bot::BotSettings settings;
            settings.human = *bot::FindProfile(name);
            try {
                for (auto& r : difficulty::PlayAll(seeds, o.jobs, [&](std::uint32_t seed) {
                         return difficulty::PlaySeed(seed, store, settings, o.frameLimit, screen);
                     }))
                    results.push_back(std::move(r));
            } catch (const std::exception& e) {
                std::cerr << "difficulty: " << e.what() << "\n";
                return 1;
            }
        }
    }
    if (!o.results.empty()) {
        std::ostringstream text;
        for (const auto& r : results) text << difficulty::Encode(r) << "\n";
        if (!WriteFile(o.results, text.str())) return 1;
    }
    // One set of figures per player, weakest first.
    std::vector<difficulty::Figures> profiles;
    for (const std::string& name : bot::ProfileNames()) {
        std::vector<difficulty::SeedResult> mine;
        for (const auto& r : results)
            if (r.profile == name) mine.push_back(r);
        if (mine.empty()) continue;
        profiles.push_back(difficulty::Gather(mine, blockCount));
        profiles.back().unlockable = store == difficulty::StartStore::Fresh;
    }

    std::ostringstream about;
    std::set<std::uint32_t> seedsPlayed;
    for (const auto& r : results) seedsPlayed.insert(r.seed);
    about << seedsPlayed.size() << " seeds"
          << (seedsPlayed.empty() ? std::string() : " from " + std::to_string(*seedsPlayed.begin()))
          << ", one bot run each per player on "
          << (store == difficulty::StartStore::AllUnlocked ? "a store with every block unlocked" : "a fresh store") << " ("
          << blockCount << " block templates)";
    if (o.screen != Options{}.screen) about << " on a " << o.screen << " screen";
    std::cout << about.str() << "\n";
    double seconds = 0;
    unsigned long long frames = 0;
    for (const difficulty::Figures& figures : profiles) {
        std::cout << figures.profile << ": run height median " << driver::Percentile(figures.heights, 0.5f) << ", p90 "
                  << driver::Percentile(figures.heights, 0.9f) << " (" << figures.heights.size() << " runs ended, "
                  << figures.capped << " stopped at the frame limit); hardest blocks:";
        for (const difficulty::BlockFigures& b : difficulty::Hardest(figures, 3))
            std::cout << "  " << b.id << " (" << b.failures << " failures in " << b.entered << ", "
                      << 100 * b.failureRate() << " %, at " << b.failureSpeed << " u/s)";
        std::cout << "\n";
        frames += figures.frames;
    }
    for (const auto& r : results) seconds += r.seconds;
    std::cout << "simulation: " << frames << " frames in " << seconds << " s of play"
              << (*from ? std::string() : " on " + std::to_string(o.jobs) + " processes") << ": "
              << static_cast<long long>(static_cast<double>(frames) / std::max(seconds, 1e-9)) << " frames/s in each\n";

    if (!o.table.empty()) {
        std::ostringstream text;
        const std::string picture =
            o.picture.empty() ? std::string()
                              : std::filesystem::path(o.picture)
                                    .lexically_proximate(std::filesystem::path(o.table).parent_path())
                                    .generic_string();
        difficulty::WriteTable(profiles, about.str(), picture, text);
        text << kKeptBelow << KeptText(o.table);
        if (!WriteFile(o.table, text.str())) return 1;
    }
    if (!o.picture.empty()) {
        std::ostringstream text;
        difficulty::WritePicture(profiles, about.str(), text);
        if (!WriteFile(o.picture, text.str())) return 1;
    }

    int status = 0;
    if (o.expectEveryBlockPassed) {
        std::set<int> passed;
        for (const auto& r : results) passed.insert(r.blocks.passed.begin(), r.blocks.passed.end());
        for (int id = 0; id < blockCount; ++id)
            if (!passed.count(id)) {
                std::cout << "block " << id << " was never passed by the bot\n";
                status = 1;
            }
    }
    if (o.expectWeakerFirst)
        for (std::size_t i = 1; i < profiles.size(); ++i) {
            const float weaker = driver::Percentile(profiles[i - 1].heights, 0.5f);
            const float stronger = driver::Percentile(profiles[i].heights, 0.5f);
            if (!(stronger > weaker)) {
                std::cout << profiles[i].profile << ": the median run height " << stronger << " is not above "
                          << profiles[i - 1].profile << "'s " << weaker << "\n";
                status = 1;
            }
        }
    if (o.expectMedianAbove >= 0)
        for (const difficulty::Figures& figures : profiles)
            if (!(driver::Percentile(figures.heights, 0.5f) > o.expectMedianAbove)) {
                std::cout << figures.profile << ": the median run height " << driver::Percentile(figures.heights, 0.5f)
                          << " is not above " << o.expectMedianAbove << "\n";
                status = 1;
            }
    return status;
}
