#pragma once
// The difficulty curve from many bot runs: per track block how often the bot entered it, how
// often it failed there and how fast the track ran then; the distribution of run heights. As a
// Markdown table and as an SVG picture drawn here.
#include "Sample.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace difficulty {

struct BlockFigures {
    int id = 0;
    int entered = 0;   // placements the dot passed or ended in
    int failures = 0;  // ends of a run (or of a continued part of one) in this block
    float failureSpeed = 0;  // mean track speed at those ends, units a second
    float failureRate() const { return entered ? static_cast<float>(failures) / static_cast<float>(entered) : 0; }
};

struct Figures {
    std::vector<BlockFigures> blocks;  // by identifier, every template
    std::vector<float> heights;        // of the runs that ended
    int capped = 0;                    // runs stopped by the frame limit
    unsigned long long frames = 0;
};

Figures Gather(const std::vector<SeedResult>& results, int blockCount);
// The `count` blocks with the highest failure rate, hardest first; blocks never failed in are left out.
std::vector<BlockFigures> Hardest(const Figures& figures, int count);

// `about` says what was measured (seeds, store, command), written above the table; `picture`,
// when not empty, is the picture's path from the table's folder.
void WriteTable(const Figures& figures, const std::string& about, const std::string& picture, std::ostream& out);
void WritePicture(const Figures& figures, const std::string& about, std::ostream& out);

}  // namespace difficulty
