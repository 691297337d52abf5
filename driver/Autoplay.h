#pragma once
// The bot at the controls of an engine: each frame the bot looks and touches, the engine steps,
// and an observer notes the blocks passed. Finished runs come out as report lines.
#include "bot/Bot.h"
#include "driver/RunObserver.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace driver {

struct AutoplayRun {
    std::uint32_t seed = 0;
    bot::RunReport run;
    RunBlocks blocks;
};

class Autoplay {
public:
    Autoplay(engine::Engine& engine, bot::BotSettings settings, std::uint32_t seed);

    void Frame();
    // Runs finished since the last call.
    std::vector<AutoplayRun> TakeRuns();
    int runsFinished() const { return bot_.runsFinished(); }
    // Touches on a skin's buy button made since the last call (the purchase lands a frame or two later).
    std::vector<bot::PurchaseTouch> TakePurchaseTouches() { return bot_.TakePurchaseTouches(); }

private:
    engine::Engine& engine_;
    bot::Bot bot_;
    RunObserver observer_;
    std::uint32_t seed_;
};

// "run 1  seed 7  height 23.4  score 46  cristals 3  blocks 2  cause wall in block 12"
std::string FormatRun(const AutoplayRun& run);
// "buy  skin 3  price 20"
std::string FormatPurchaseTouch(const bot::PurchaseTouch& touch);
// How many times each value came, as the summary prints it (to `decimals` places): its
// percentiles are those of the values themselves, and it grows with the values' range, not with
// their number, so a soak of any length keeps a table of the same size.
class PrintedCounts {
public:
    explicit PrintedCounts(int decimals) : decimals_(decimals) {}
    void Add(float value);
    // The printed value below which the given share (0..1) of the values lies (nearest rank); 0 when empty.
    double Percentile(float share) const;
    std::size_t count() const { return count_; }

private:
    int decimals_;
    std::map<long long, std::size_t> counts_;  // keyed by the printed digits, the point left out
    std::size_t count_ = 0;
};

// The figures of a session's runs that its summary needs.
class RunTally {
public:
    void Add(const AutoplayRun& run);
    // "runs 5  height median 23.4 p90 40.1  score median 46  cristals 12  continues 1  ends: wall 5"
    std::string Summary() const;

private:
    PrintedCounts heights_{1}, scores_{0};
    int cristals_ = 0, continues_ = 0;
    std::map<std::string, int> causes_;
};

// The value below which the given share (0..1) of `values` lies (nearest rank); 0 when empty.
float Percentile(std::vector<float> values, float share);

}  // namespace driver
