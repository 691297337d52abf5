#pragma once
// One seed played by the bot from launch to its first game-over screen, headless, on a store of
// its own in memory: fresh, or with every track block unlocked.
#include "bot/BotSettings.h"
#include "driver/RunObserver.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace difficulty {

enum class StartStore { Fresh, AllUnlocked };

struct SeedResult {
    std::string profile = "perfect";  // the player model the bot played as
    std::uint32_t seed = 0;
    float height = 0;
    int score = 0;
    int cristals = 0;       // collected in the run
    int cristalsKept = 0;   // in the player's purse after it: collected, less continues bought
    int progress = 0;       // unlock progress the run earned, percent of the next block
    int cheapestSkin = 0;   // price of the cheapest skin still to buy; 0 when none is for sale
    bool ended = false;  // false: the frame limit came first
    driver::RunBlocks blocks;
    unsigned long long frames = 0;
    double seconds = 0;  // of wall time spent playing, start-up included
    bool operator==(const SeedResult&) const = default;
};

// The number of track block templates in the resources.
int BlockTemplateCount();

// Played on a headless screen of `screen` pixels: a taller one shows the bot more of the track.
SeedResult PlaySeed(std::uint32_t seed, StartStore store, const bot::BotSettings& settings, int frameLimit,
                    engine::Vector2 screen = {1080, 1920});

// One line of text, to pass a result from a worker process or keep it in a file; Decode answers
// none for a bad line.
std::string Encode(const SeedResult& result);
std::optional<SeedResult> Decode(const std::string& line);

}  // namespace difficulty
