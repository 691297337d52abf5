#include "Sample.h"

#include "driver/Autoplay.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/StoreService.h"
#include "game/core/ContentCounts.h"
#include "game/core/GameCore.h"
#include "game/screens/ItemSkin.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <sstream>

namespace difficulty {

// Counts up from 0 and stops at the first gap: with files 0, 1 and 3 the answer is 2.
int BlockTemplateCount() {
    int count = 0;
    while (engine::Resources::Exists("LevelPrefabs/level_block_" + std::to_string(count), ".json")) ++count;
    return count;
}

namespace {
// What the run left the player: crystals, unlock progress (whether or not the game-over screen
// has added it to the bar yet) and the cheapest skin's price.
void ReadPurse(engine::Engine& engine, SeedResult& result) {
    const GameCore* core = engine.scene().FindObjectOfType<GameCore>();
    if (!core) return;
    result.cristalsKept = core->user_cristals();
    result.progress = core->progress_open_block() + core->progress_open_block_from_game +
                      core->last_progress_open_block_from_game;
    int cheapest = std::numeric_limits<int>::max();
    for (const ItemSkin* skin : engine.scene().FindObjectsOfType<ItemSkin>(true)) {
        if (skin->isOpen || !skin->price_txt) continue;
        const std::string& text = skin->price_txt->text;
        int price = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), price).ec == std::errc() && price > 0)
            cheapest = std::min(cheapest, price);
    }
    result.cheapestSkin = cheapest == std::numeric_limits<int>::max() ? 0 : cheapest;
}
}  // namespace

SeedResult PlaySeed(std::uint32_t seed, StartStore store, const bot::BotSettings& settings, int frameLimit,
                    engine::Vector2 screen) {
    const auto start = std::chrono::steady_clock::now();
    engine::HeadlessPlatform platform(1.0f / 60.0f, screen);
    platform.SetKeepsRecord(false);  // nothing reads the sounds played, and the list would grow all session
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
    result.profile = settings.human.name;
    const engine::EngineScope scope{engine};
    ReadPurse(engine, result);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string Encode(const SeedResult& r) {
    std::ostringstream out;
    out << r.profile << ' ' << r.seed << ' ' << r.height << ' ' << r.score << ' ' << r.cristals << ' ' << r.ended << ' ' << r.frames << ' ' << r.seconds << ' '
        << r.cristalsKept << ' ' << r.progress << ' ' << r.cheapestSkin << ' ' << r.blocks.passed.size();
    for (const int id : r.blocks.passed) out << ' ' << id;
    out << ' ' << r.blocks.ends.size();
    for (const driver::RunEnd& e : r.blocks.ends) out << ' ' << e.block << ' ' << e.speed;
    return out.str();
}

std::optional<SeedResult> Decode(const std::string& line) {
    std::istringstream in(line);
    SeedResult r;
    std::size_t passed = 0, ends = 0;
    if (!(in >> r.profile >> r.seed >> r.height >> r.score >> r.cristals >> r.ended >> r.frames >> r.seconds >>
          r.cristalsKept >> r.progress >> r.cheapestSkin >> passed))
        return std::nullopt;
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
