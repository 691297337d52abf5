#include "Sample.h"

#include "driver/Autoplay.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/StoreService.h"
#include "game/core/ContentCounts.h"

#include <chrono>
#include <sstream>

namespace difficulty {

int BlockTemplateCount() {
    int count = 0;
    while (engine::Resources::Exists("LevelPrefabs/level_block_" + std::to_string(count), ".json")) ++count;
    return count;
}

SeedResult PlaySeed(std::uint32_t seed, StartStore store, const bot::BotSettings& settings, int frameLimit,
                    engine::Vector2 screen) {
    const auto start = std::chrono::steady_clock::now();
    engine::HeadlessPlatform platform(1.0f / 60.0f, screen);
    engine::Engine engine(platform);
    engine.random().Seed(seed);
    if (store == StartStore::AllUnlocked)
        engine.Get<engine::StoreService>().store().SetInt("level_opened", BlockTemplateCount() - content::kBaseBlocks);
    {
        const engine::EngineScope scope{engine};
        engine.scene().Load("scenes/game");
    }
    driver::Autoplay autoplay(engine, settings, seed);
    SeedResult result;
    result.seed = seed;
    while (autoplay.runsFinished() < 1 && result.frames < static_cast<unsigned long long>(frameLimit)) {
        autoplay.Frame();
        ++result.frames;
    }
    for (const driver::AutoplayRun& run : autoplay.TakeRuns()) {
        result.ended = true;
        result.height = run.run.height;
        result.score = run.run.score;
        result.cristals = run.run.cristals;
        result.blocks = run.blocks;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string Encode(const SeedResult& r) {
    std::ostringstream out;
    out << r.seed << ' ' << r.height << ' ' << r.score << ' ' << r.cristals << ' ' << r.ended << ' ' << r.frames << ' ' << r.seconds << ' '
        << r.blocks.passed.size();
    for (const int id : r.blocks.passed) out << ' ' << id;
    out << ' ' << r.blocks.ends.size();
    for (const driver::RunEnd& e : r.blocks.ends) out << ' ' << e.block << ' ' << e.speed;
    return out.str();
}

std::optional<SeedResult> Decode(const std::string& line) {
    std::istringstream in(line);
    SeedResult r;
    std::size_t passed = 0, ends = 0;
    if (!(in >> r.seed >> r.height >> r.score >> r.cristals >> r.ended >> r.frames >> r.seconds >> passed)) return std::nullopt;
    r.blocks.passed.resize(passed);
    for (int& id : r.blocks.passed)
        if (!(in >> id)) return std::nullopt;
    if (!(in >> ends)) return std::nullopt;
    r.blocks.ends.resize(ends);
    for (driver::RunEnd& e : r.blocks.ends)
        if (!(in >> e.block >> e.speed)) return std::nullopt;
    return r;
}

}  // namespace difficulty
