/*
 * Turns the results of many seeds into figures, and the figures into Markdown and SVG text. Gather
 * comes first: the Figures it returns are what Hardest, WriteTable and WritePicture read, and none
 * of them changes them. Both writers group the run heights through HeightBins with 20 bins, so the
 * table and the picture show the same histogram. No state is kept between calls, and the writers
 * put text only on the stream they are given.
 */
#include "Report.h"

#include "driver/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace difficulty {
namespace {

// The text is cut at 31 characters, the buffer less its terminator. Fixed(12.345, 1) gives "12.3".
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Histogram bins of the run heights: `count` equal bins from 0 to a round maximum.
struct Bins {
    float width = 1;
    std::vector<int> counts;
};
// The width is the even share of the top height, rounded up to one leading digit. For a top of
// 1370 and 20 bins the share is 68.5, the step 10 and the width 70, so the bins reach 1400.
Bins HeightBins(const std::vector<float>& heights, int count) {
    Bins bins;
    // With no runs the top is 10, and lower tops are raised to 10 below, so the logarithm never
    // gets zero.
    const float top = heights.empty() ? 10 : *std::max_element(heights.begin(), heights.end());
    const float step = std::pow(10.0f, std::floor(std::log10(std::max(top, 10.0f) / static_cast<float>(count))));
    bins.width = std::ceil(std::max(top, 10.0f) / static_cast<float>(count) / step) * step;
    bins.counts.assign(static_cast<std::size_t>(count), 0);
    // A height on the upper edge of the last bin would fall one past the end, so the index is
    // limited: with a width of 7, a height of 140 gives 20 and is counted in bin 19.
    for (const float h : heights)
        ++bins.counts[std::min<std::size_t>(static_cast<std::size_t>(h / bins.width), bins.counts.size() - 1)];
    return bins;
}

}  // namespace

// A run that hit the frame limit adds its frames and one to `capped`, but no height and no block
// counts, as it has no end to judge.
Figures Gather(const std::vector<SeedResult>& results, int blockCount) {
    Figures f;
    // Each block sits at the index equal to its identifier, which the lookup below relies on.
    // Identifiers out of range get a null pointer and are skipped.
    for (int id = 0; id < blockCount; ++id) f.blocks.push_back({id, 0, 0, 0});
    auto block = [&f](int id) -> BlockFigures* {
        return id >= 0 && static_cast<std::size_t>(id) < f.blocks.size() ? &f.blocks[static_cast<std::size_t>(id)] : nullptr;
    };
    for (const SeedResult& r : results) {
        f.frames += r.frames;
        if (!r.ended) {
            ++f.capped;
            continue;
        }
        f.heights.push_back(r.height);
        for (const int id : r.blocks.passed)
            if (BlockFigures* b = block(id)) ++b->entered;
        // An end counts as an entry too, so failures never exceed entries. A block passed three
        // times and ended in once has 4 entries, 1 failure and a rate of 0.25.
        for (const driver::RunEnd& e : r.blocks.ends)
            if (BlockFigures* b = block(e.block)) {
                ++b->entered;
                ++b->failures;
                b->failureSpeed += e.speed;
            }
    }
    // Up to here `failureSpeed` holds a sum; now it becomes the mean. Blocks without failures keep
    // 0 and are not divided.
    for (BlockFigures& b : f.blocks)
        if (b.failures) b.failureSpeed /= static_cast<float>(b.failures);
    return f;
}

std::vector<BlockFigures> Hardest(const Figures& figures, int count) {
    std::vector<BlockFigures> sorted;
    for (const BlockFigures& b : figures.blocks)
        if (b.failures) sorted.push_back(b);
    // The stable sort leaves blocks with equal rates in order of identifier, so the same figures
    // give the same list.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const BlockFigures& a, const BlockFigures& b) { return a.failureRate() > b.failureRate(); });
    // The smaller size is taken so that the list is only ever cut, not padded with empty blocks:
    // two failed blocks and a `count` of 3 give two.
    sorted.resize(std::min<std::size_t>(sorted.size(), static_cast<std::size_t>(count)));
    return sorted;
}

void WriteTable(const Figures& f, const std::string& about, const std::string& picture, std::ostream& out) {
    out << "# The difficulty curve\n\n" << about << "\n\n";
    if (!picture.empty()) out << "![failures per block and run heights](" << picture << ")\n\n";
    out << "| run height | p10 | p25 | median | p75 | p90 | max |\n|---|---|---|---|---|---|---|\n| "
        << f.heights.size() << " runs";
    // These shares stand in the order of the column headings above, so both must change together;
    // 1.0 fills the max column.
    for (const float share : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f})
        out << " | " << Fixed(driver::Percentile(f.heights, share), 1);
    out << " |\n\n";
    if (f.capped) out << f.capped << " runs were stopped by the frame limit and are left out.\n\n";
    out << "| block | entered | failures | failure rate | mean speed at failure |\n|---|---|---|---|---|\n";
    int unseen = 0;
    for (const BlockFigures& b : f.blocks) {
        // Blocks without entries get no row and are only counted for the line below the table.
        if (!b.entered) {
            ++unseen;
            continue;
        }
        out << "| " << b.id << " | " << b.entered << " | " << b.failures << " | " << Fixed(100 * b.failureRate(), 2)
            << " % | " << (b.failures ? Fixed(b.failureSpeed, 2) + " u/s" : std::string("-")) << " |\n";
    }
    if (unseen) out << "\n" << unseen << " block templates never came onto the track (locked on this store).\n";
    const Bins bins = HeightBins(f.heights, 20);
    out << "\n| height from | to | runs |\n|---|---|---|\n";
    // Bin i runs from i to i + 1 widths: with a width of 7, bin 2 is the row from 14 to 21.
    for (std::size_t i = 0; i < bins.counts.size(); ++i)
        out << "| " << Fixed(bins.width * static_cast<float>(i), 0) << " | " << Fixed(bins.width * static_cast<float>(i + 1), 0)
            << " | " << bins.counts[i] << " |\n";
}

// Draws two bar charts side by side on one baseline. SVG's y grows downwards, so a bar of height h
// starts at kPlotBottom - h.
void WritePicture(const Figures& f, const std::string& about, std::ostream& out) {
    constexpr int kWidth = 960, kHeight = 440, kPlotTop = 70, kPlotBottom = 380;
    constexpr int kLeftX = 60, kRightX = 520, kPlotWidth = 400;
    const int plotHeight = kPlotBottom - kPlotTop;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#0b1030\"/>\n"
        << "<text x=\"20\" y=\"28\" fill=\"#e8f4ff\" font-size=\"16\">The difficulty curve</text>\n"
        << "<text x=\"20\" y=\"48\" fill=\"#8fa6c8\">" << about << "</text>\n";

    // Left: how often the bot fails in each block.
    float topRate = 0.001f;
    // The small starting rate keeps the division below from being by zero when no block was failed
    // in; the heading then reads 0.10 %.
    for (const BlockFigures& b : f.blocks) topRate = std::max(topRate, b.failureRate());
    const float barWidth = static_cast<float>(kPlotWidth) / static_cast<float>(std::max<std::size_t>(1, f.blocks.size()));
    out << "<text x=\"" << kLeftX << "\" y=\"" << kPlotTop - 6 << "\" fill=\"#e8f4ff\">failure rate per block (max "
        << Fixed(100 * topRate, 2) << " %)</text>\n";
    for (const BlockFigures& b : f.blocks) {
        // The highest rate fills the plot's 310 units; a rate half as high gives a bar of 155,
        // starting at y 225.
        const float h = b.failureRate() / topRate * static_cast<float>(plotHeight);
        const float x = static_cast<float>(kLeftX) + barWidth * static_cast<float>(b.id);
        // Moving the bar in by 1 and making it 2 narrower leaves a gap of 2 units between
        // neighbours.
        out << "<rect x=\"" << Fixed(x + 1, 1) << "\" y=\"" << Fixed(kPlotBottom - h, 1) << "\" width=\""
            << Fixed(barWidth - 2, 1) << "\" height=\"" << Fixed(h, 1) << "\" fill=\"#ff5cd6\"/>\n"
            << "<text x=\"" << Fixed(x + barWidth / 2, 1) << "\" y=\"" << kPlotBottom + 16
            << "\" fill=\"#8fa6c8\" text-anchor=\"middle\">" << b.id << "</text>\n";
    }
    out << "<text x=\"" << kLeftX + kPlotWidth / 2 << "\" y=\"" << kPlotBottom + 36
        << "\" fill=\"#8fa6c8\" text-anchor=\"middle\">block</text>\n";

    // Right: the distribution of run heights.
    const Bins bins = HeightBins(f.heights, 20);
    // At least 1, since all bins are empty when no run has ended and this is the divisor for the
    // bars.
    const int most = std::max(1, *std::max_element(bins.counts.begin(), bins.counts.end()));
    const float binWidth = static_cast<float>(kPlotWidth) / static_cast<float>(bins.counts.size());
    out << "<text x=\"" << kRightX << "\" y=\"" << kPlotTop - 6 << "\" fill=\"#e8f4ff\">run heights (" << f.heights.size()
        << " runs, median " << Fixed(driver::Percentile(f.heights, 0.5f), 1) << ")</text>\n";
    for (std::size_t i = 0; i < bins.counts.size(); ++i) {
        const float h = static_cast<float>(bins.counts[i]) / static_cast<float>(most) * static_cast<float>(plotHeight);
        out << "<rect x=\"" << Fixed(kRightX + binWidth * static_cast<float>(i) + 1, 1) << "\" y=\""
            << Fixed(kPlotBottom - h, 1) << "\" width=\"" << Fixed(binWidth - 2, 1) << "\" height=\"" << Fixed(h, 1)
            << "\" fill=\"#3cf2ff\"/>\n";
    }
    // Five labels at the quarters of the axis: with 20 bins of width 7 they read 0, 35, 70, 105
    // and 140, at x 520 to 920.
    for (int tick = 0; tick <= 4; ++tick) {
        const float x = static_cast<float>(kRightX) + static_cast<float>(kPlotWidth) * static_cast<float>(tick) / 4;
        out << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << kPlotBottom + 16 << "\" fill=\"#8fa6c8\" text-anchor=\"middle\">"
            << Fixed(bins.width * static_cast<float>(bins.counts.size()) * static_cast<float>(tick) / 4, 0) << "</text>\n";
    }
    out << "<text x=\"" << kRightX + kPlotWidth / 2 << "\" y=\"" << kPlotBottom + 36
        << "\" fill=\"#8fa6c8\" text-anchor=\"middle\">height reached (world units)</text>\n";
    for (const int x : {kLeftX, kRightX})
        out << "<line x1=\"" << x << "\" y1=\"" << kPlotBottom << "\" x2=\"" << x + kPlotWidth << "\" y2=\"" << kPlotBottom
            << "\" stroke=\"#8fa6c8\"/>\n";
    out << "</svg>\n";
}

}  // namespace difficulty
