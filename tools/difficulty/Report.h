#pragma once
// The difficulty curve from many bot runs, for each player model the bot played as: how far runs
// climb, where they end (the block and the track's speed), how many reach the first speed-up,
// the crystals a run brings and how many runs an unlock and the cheapest skin take. As a Markdown
// table and as an SVG picture drawn here.
#include "Sample.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace difficulty {

// The height from which the track speeds up.
inline constexpr float kFirstSpeedUp = 10.0f;

struct BlockFigures {
    int id = 0;
    int entered = 0;   // placements the dot passed or ended in
    int failures = 0;  // ends of a run (or of a continued part of one) in this block
    float failureSpeed = 0;  // mean track speed at those ends, units a second
    float failureRate() const { return entered ? static_cast<float>(failures) / static_cast<float>(entered) : 0; }
};

struct Figures {
    std::string profile;
    std::vector<BlockFigures> blocks;  // by identifier, every template
    std::vector<float> heights;        // of the runs that ended
    std::vector<float> scores;
    std::vector<float> endSpeeds;      // track speed at each end of a run
    int ends = 0;                      // ends of runs and of their continued parts
    int capped = 0;                    // runs stopped by the frame limit
    int reachedSpeedUp = 0;            // runs that climbed to the first speed-up
    double cristals = 0;               // collected, mean per run
    double cristalsKept = 0;           // left in the purse, mean per run
    bool unlockable = true;            // false on a store with every block unlocked
    std::optional<int> runsToUnlock;   // median runs to fill the unlock bar; none: not within the sample
    std::optional<int> runsToSkin;     // median runs to afford the cheapest skin
    int cheapestSkin = 0;
    unsigned long long frames = 0;
};

// The figures of one profile's results.
Figures Gather(const std::vector<SeedResult>& results, int blockCount);
// The `count` blocks with the highest failure rate, hardest first; blocks never failed in are left out.
std::vector<BlockFigures> Hardest(const Figures& figures, int count);
// How many successive runs it takes for their gains to add up to `target`, the median over every
// run of the sample taken as the first one (the sample read as a ring); none when the whole
// sample falls short.
std::optional<int> RunsToReach(const std::vector<int>& gains, int target);

// `about` says what was measured (seeds, store), written above the tables; `picture`, when not
// empty, is the picture's path from the table's folder. One section per profile.
void WriteTable(const std::vector<Figures>& profiles, const std::string& about, const std::string& picture,
                std::ostream& out);
void WritePicture(const std::vector<Figures>& profiles, const std::string& about, std::ostream& out);

}  // namespace difficulty
