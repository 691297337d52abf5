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
    std::uint32_t seed = 0;
    float height = 0;
    int score = 0;
    int cristals = 0;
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

// One line of text, to pass a result from a worker process; Decode answers none for a bad line.
std::string Encode(const SeedResult& result);
std::optional<SeedResult> Decode(const std::string& line);

}  // namespace difficulty
