// difficulty: the bot plays many seeds and the tool reports, per track block, how often it fails
// there and at what speed, and how high its runs climb. Writes a table and a picture into docs/.
//
//   difficulty --seeds 1000 --table docs/difficulty.md --picture docs/difficulty.svg
//   difficulty --seeds 30 --store unlocked --expect-every-block-passed
#include "Report.h"
#include "Workers.h"
#include "driver/Autoplay.h"
#include "engine/core/Log.h"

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
    std::string table, picture;
    std::string screen = "1080x1920";
    bool expectEveryBlockPassed = false;
    double expectMedianAbove = -1;
};

std::optional<engine::Vector2> ParseScreen(const std::string& text) {
    int width = 0, height = 0;
    char by = 0, rest = 0;
    std::istringstream in(text);
    if (!(in >> width >> by >> height) || by != 'x' || in >> rest || width <= 0 || height <= 0) return std::nullopt;
    return engine::Vector2{static_cast<float>(width), static_cast<float>(height)};
}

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
    app.add_option("--expect-median-above", o.expectMedianAbove, "Fail unless the median run climbs past this height");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetConsoleEnabled(false);
    const difficulty::StartStore store =
        o.store == "unlocked" ? difficulty::StartStore::AllUnlocked : difficulty::StartStore::Fresh;
    std::vector<std::uint32_t> seeds;
    for (int i = 0; i < o.seeds; ++i) seeds.push_back(o.firstSeed + static_cast<std::uint32_t>(i));
    const bot::BotSettings settings;
    const engine::Vector2 screen = *ParseScreen(o.screen);
    const int blockCount = difficulty::BlockTemplateCount();

    std::vector<difficulty::SeedResult> results;
    try {
        results = difficulty::PlayAll(seeds, o.jobs, [&](std::uint32_t seed) {
            return difficulty::PlaySeed(seed, store, settings, o.frameLimit, screen);
        });
    } catch (const std::exception& e) {
        std::cerr << "difficulty: " << e.what() << "\n";
        return 1;
    }
    const difficulty::Figures figures = difficulty::Gather(results, blockCount);

    std::ostringstream about;
    about << o.seeds << " seeds from " << o.firstSeed << ", one bot run each on "
          << (store == difficulty::StartStore::AllUnlocked ? "a store with every block unlocked" : "a fresh store") << " ("
          << blockCount << " block templates)";
    if (o.screen != Options{}.screen) about << " on a " << o.screen << " screen";
    std::cout << about.str() << "\n";
    std::cout << "run height: median " << driver::Percentile(figures.heights, 0.5f) << ", p90 "
              << driver::Percentile(figures.heights, 0.9f) << " (" << figures.heights.size() << " runs ended, "
              << figures.capped << " stopped at the frame limit)\n";
    std::cout << "hardest blocks:";
    for (const difficulty::BlockFigures& b : difficulty::Hardest(figures, 3))
        std::cout << "  " << b.id << " (" << b.failures << " failures in " << b.entered << ", "
                  << 100 * b.failureRate() << " %, at " << b.failureSpeed << " u/s)";
    double seconds = 0;
    for (const auto& r : results) seconds += r.seconds;
    std::cout << "\nsimulation: " << figures.frames << " frames in " << seconds << " s of play on " << o.jobs
              << " processes: " << static_cast<long long>(static_cast<double>(figures.frames) / seconds)
              << " frames/s in each\n";

    if (!o.table.empty()) {
        std::ostringstream text;
        const std::string picture =
            o.picture.empty() ? std::string()
                              : std::filesystem::path(o.picture)
                                    .lexically_proximate(std::filesystem::path(o.table).parent_path())
                                    .generic_string();
        difficulty::WriteTable(figures, about.str(), picture, text);
        if (!WriteFile(o.table, text.str())) return 1;
    }
    if (!o.picture.empty()) {
        std::ostringstream text;
        difficulty::WritePicture(figures, about.str(), text);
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
    if (o.expectMedianAbove >= 0 && !(driver::Percentile(figures.heights, 0.5f) > o.expectMedianAbove)) {
        std::cout << "the median run height " << driver::Percentile(figures.heights, 0.5f) << " is not above "
                  << o.expectMedianAbove << "\n";
        status = 1;
    }
    return status;
}
