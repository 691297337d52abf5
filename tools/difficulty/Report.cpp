#include "Report.h"

#include "driver/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <ostream>

namespace difficulty {
namespace {

constexpr int kFullProgress = 100;  // of the unlock bar

// The text is cut at 31 characters, the buffer less its terminator. Fixed(12.345, 1) gives "12.3".
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(double share) { return Fixed(100 * share, 1) + " %"; }

std::string Runs(const std::optional<int>& runs, std::size_t sample) {
    return runs ? std::to_string(*runs) : "over " + std::to_string(sample);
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

const char* Colour(std::size_t profile) {
    static const char* colours[] = {"#ff5cd6", "#ffc23c", "#3cf2ff", "#8cff6a", "#b48cff"};
    return colours[profile % std::size(colours)];
}

void WriteProfile(const Figures& f, std::ostream& out) {
    out << "## " << f.profile << "\n\n| run height | p10 | p25 | median | p75 | p90 | max |\n|---|---|---|---|---|---|---|\n| "
        << f.heights.size() << " runs";
    for (const float share : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f})
        out << " | " << Fixed(driver::Percentile(f.heights, share), 1);
    out << " |\n| track speed at an end";
    for (const float share : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f})
        out << " | " << Fixed(driver::Percentile(f.endSpeeds, share), 2);
    out << " |\n\n";
    if (f.capped) out << f.capped << " runs were stopped by the frame limit and are left out.\n\n";
    out << "| block | entered | ends | share of all ends | failure rate | mean speed at failure |\n"
           "|---|---|---|---|---|---|\n";
    int unseen = 0;
    for (const BlockFigures& b : f.blocks) {
        if (!b.entered) {
            ++unseen;
            continue;
        }
        out << "| " << b.id << " | " << b.entered << " | " << b.failures << " | "
            << Percent(f.ends ? static_cast<double>(b.failures) / f.ends : 0) << " | " << Fixed(100 * b.failureRate(), 2)
            << " % | " << (b.failures ? Fixed(b.failureSpeed, 2) + " u/s" : std::string("-")) << " |\n";
    }
    if (unseen) out << "\n" << unseen << " block templates never came onto the track (locked on this store).\n";
    const Bins bins = HeightBins(f.heights, 20);
    out << "\n| height from | to | runs |\n|---|---|---|\n";
    for (std::size_t i = 0; i < bins.counts.size(); ++i)
        out << "| " << Fixed(bins.width * static_cast<float>(i), 0) << " | " << Fixed(bins.width * static_cast<float>(i + 1), 0)
            << " | " << bins.counts[i] << " |\n";
    out << "\n";
}

}  // namespace

std::optional<int> RunsToReach(const std::vector<int>& gains, int target) {
    if (gains.empty()) return std::nullopt;
    if (target <= 0) return 0;
    std::vector<float> counts;
    const std::size_t n = gains.size();
    for (std::size_t first = 0; first < n; ++first) {
        long long sum = 0;
        std::size_t runs = 0;
        while (runs < n && sum < target) sum += gains[(first + runs++) % n];
        if (sum < target) return std::nullopt;
        counts.push_back(static_cast<float>(runs));
    }
    return static_cast<int>(driver::Percentile(counts, 0.5f));
}

Figures Gather(const std::vector<SeedResult>& results, int blockCount) {
    Figures f;
    if (!results.empty()) f.profile = results.front().profile;
    for (int id = 0; id < blockCount; ++id) f.blocks.push_back({id, 0, 0, 0});
    auto block = [&f](int id) -> BlockFigures* {
        return id >= 0 && static_cast<std::size_t>(id) < f.blocks.size() ? &f.blocks[static_cast<std::size_t>(id)] : nullptr;
    };
    std::vector<int> progress, kept;
    for (const SeedResult& r : results) {
        f.frames += r.frames;
        if (!r.ended) {
            ++f.capped;
            continue;
        }
        f.heights.push_back(r.height);
        f.scores.push_back(static_cast<float>(r.score));
        if (r.height >= kFirstSpeedUp) ++f.reachedSpeedUp;
        f.cristals += r.cristals;
        f.cristalsKept += r.cristalsKept;
        progress.push_back(r.progress);
        kept.push_back(r.cristalsKept);
        if (r.cheapestSkin > 0) f.cheapestSkin = f.cheapestSkin ? std::min(f.cheapestSkin, r.cheapestSkin) : r.cheapestSkin;
        for (const int id : r.blocks.passed)
            if (BlockFigures* b = block(id)) ++b->entered;
        for (const driver::RunEnd& e : r.blocks.ends) {
            ++f.ends;
            f.endSpeeds.push_back(e.speed);
            if (BlockFigures* b = block(e.block)) {
                ++b->entered;
                ++b->failures;
                b->failureSpeed += e.speed;
            }
        }
    }
    for (BlockFigures& b : f.blocks)
        if (b.failures) b.failureSpeed /= static_cast<float>(b.failures);
    if (!f.heights.empty()) {
        f.cristals /= static_cast<double>(f.heights.size());
        f.cristalsKept /= static_cast<double>(f.heights.size());
    }
    f.runsToUnlock = RunsToReach(progress, kFullProgress);
    f.runsToSkin = RunsToReach(kept, f.cheapestSkin);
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

void WriteTable(const std::vector<Figures>& profiles, const std::string& about, const std::string& picture,
                std::ostream& out) {
    out << "# The difficulty curve\n\n" << about << "\n\n";
    if (!picture.empty()) out << "![run heights and failures per block, by player](" << picture << ")\n\n";
    int skin = 0;
    for (const Figures& f : profiles) skin = std::max(skin, f.cheapestSkin);
    out << "| player | runs | height median | p90 | score median | p90 | reach the first speed-up | "
           "crystals per run | kept per run | runs to unlock a block | runs to the cheapest skin ("
        << skin << ") |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Figures& f : profiles) {
        const double runs = static_cast<double>(std::max<std::size_t>(1, f.heights.size()));
        out << "| " << f.profile << " | " << f.heights.size() << " | " << Fixed(driver::Percentile(f.heights, 0.5f), 1)
            << " | " << Fixed(driver::Percentile(f.heights, 0.9f), 1) << " | "
            << Fixed(driver::Percentile(f.scores, 0.5f), 0) << " m | " << Fixed(driver::Percentile(f.scores, 0.9f), 0)
            << " m | " << Percent(f.reachedSpeedUp / runs) << " | " << Fixed(f.cristals, 2) << " | "
            << Fixed(f.cristalsKept, 2) << " | " << (f.unlockable ? Runs(f.runsToUnlock, f.heights.size()) : "-") << " | "
            << Runs(f.runsToSkin, f.heights.size()) << " |\n";
    }
    out << "\nHeights are in world units (the track's blocks stand 10 apart); the score is the distance the "
           "game shows. The first speed-up is at height "
        << Fixed(kFirstSpeedUp, 0)
        << ". Runs to unlock and to the skin: the median, over every run of the sample taken as a "
           "player's first, of the successive runs whose unlock progress, or crystals kept, add up to the goal"
        << (std::all_of(profiles.begin(), profiles.end(), [](const Figures& f) { return f.unlockable; })
                ? "."
                : "; - where every block is unlocked already.")
        << "\n\n";
    for (const Figures& f : profiles) WriteProfile(f, out);
}

void WritePicture(const std::vector<Figures>& profiles, const std::string& about, std::ostream& out) {
    constexpr int kWidth = 960, kHeight = 480, kPlotTop = 110, kPlotBottom = 410;
    constexpr int kLeftX = 60, kRightX = 520, kPlotWidth = 400;
    const int plotHeight = kPlotBottom - kPlotTop;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#0b1030\"/>\n"
        << "<text x=\"20\" y=\"28\" fill=\"#e8f4ff\" font-size=\"16\">The difficulty curve by player</text>\n"
        << "<text x=\"20\" y=\"48\" fill=\"#8fa6c8\">" << about << "</text>\n";
    for (std::size_t p = 0; p < profiles.size(); ++p)
        out << "<rect x=\"" << 20 + 120 * p << "\" y=\"58\" width=\"12\" height=\"12\" fill=\"" << Colour(p)
            << "\"/><text x=\"" << 38 + 120 * p << "\" y=\"69\" fill=\"#e8f4ff\">" << profiles[p].profile << "</text>\n";

    // Left: how often each player fails in each block, side by side.
    float topRate = 0.001f;
    std::size_t blocks = 1;
    for (const Figures& f : profiles) {
        blocks = std::max(blocks, f.blocks.size());
        for (const BlockFigures& b : f.blocks) topRate = std::max(topRate, b.failureRate());
    }
    std::size_t shown = 0;  // blocks some player entered
    for (std::size_t id = 0; id < blocks; ++id)
        for (const Figures& f : profiles)
            if (id < f.blocks.size() && f.blocks[id].entered) {
                shown = id + 1;
                break;
            }
    shown = std::max<std::size_t>(shown, 1);
    const float groupWidth = static_cast<float>(kPlotWidth) / static_cast<float>(shown);
    const float barWidth = (groupWidth - 2) / static_cast<float>(std::max<std::size_t>(1, profiles.size()));
    out << "<text x=\"" << kLeftX << "\" y=\"" << kPlotTop - 8 << "\" fill=\"#e8f4ff\">failure rate per block (max "
        << Fixed(100 * topRate, 1) << " %)</text>\n";
    for (std::size_t id = 0; id < shown; ++id) {
        const float x0 = static_cast<float>(kLeftX) + groupWidth * static_cast<float>(id);
        for (std::size_t p = 0; p < profiles.size(); ++p) {
            if (id >= profiles[p].blocks.size()) continue;
            const float h = profiles[p].blocks[id].failureRate() / topRate * static_cast<float>(plotHeight);
            out << "<rect x=\"" << Fixed(x0 + 1 + barWidth * static_cast<float>(p), 1) << "\" y=\""
                << Fixed(kPlotBottom - h, 1) << "\" width=\"" << Fixed(barWidth, 1) << "\" height=\"" << Fixed(h, 1)
                << "\" fill=\"" << Colour(p) << "\"/>\n";
        }
        out << "<text x=\"" << Fixed(x0 + groupWidth / 2, 1) << "\" y=\"" << kPlotBottom + 16
            << "\" fill=\"#8fa6c8\" text-anchor=\"middle\">" << id << "</text>\n";
    }
    out << "<text x=\"" << kLeftX + kPlotWidth / 2 << "\" y=\"" << kPlotBottom + 36
        << "\" fill=\"#8fa6c8\" text-anchor=\"middle\">block</text>\n";

    // Right: the share of runs that climb at least so high, on a scale of powers of ten.
    constexpr float kLowest = 1, kHighest = 10000;
    auto xOf = [&](float h) {
        const float t = (std::log10(std::clamp(h, kLowest, kHighest)) - std::log10(kLowest)) /
                        (std::log10(kHighest) - std::log10(kLowest));
        return static_cast<float>(kRightX) + t * static_cast<float>(kPlotWidth);
    };
    out << "<text x=\"" << kRightX << "\" y=\"" << kPlotTop - 8
        << "\" fill=\"#e8f4ff\">share of runs climbing at least so high</text>\n";
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        std::vector<float> heights = profiles[p].heights;
        std::sort(heights.begin(), heights.end());
        out << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << Colour(p) << "\" points=\"" << Fixed(xOf(kLowest), 1)
            << "," << kPlotTop;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            const float x = xOf(heights[i]);
            const float before = static_cast<float>(heights.size() - i) / static_cast<float>(heights.size());
            const float after = static_cast<float>(heights.size() - i - 1) / static_cast<float>(heights.size());
            out << " " << Fixed(x, 1) << "," << Fixed(kPlotBottom - before * static_cast<float>(plotHeight), 1) << " "
                << Fixed(x, 1) << "," << Fixed(kPlotBottom - after * static_cast<float>(plotHeight), 1);
        }
        out << "\"/>\n";
    }
    for (float h = kLowest; h <= kHighest; h *= 10)
        out << "<line x1=\"" << Fixed(xOf(h), 1) << "\" y1=\"" << kPlotBottom << "\" x2=\"" << Fixed(xOf(h), 1) << "\" y2=\""
            << kPlotBottom + 4 << "\" stroke=\"#8fa6c8\"/><text x=\"" << Fixed(xOf(h), 1) << "\" y=\"" << kPlotBottom + 16
            << "\" fill=\"#8fa6c8\" text-anchor=\"middle\">" << Fixed(h, 0) << "</text>\n";
    out << "<line x1=\"" << Fixed(xOf(kFirstSpeedUp), 1) << "\" y1=\"" << kPlotTop << "\" x2=\"" << Fixed(xOf(kFirstSpeedUp), 1)
        << "\" y2=\"" << kPlotBottom << "\" stroke=\"#8fa6c8\" stroke-dasharray=\"4 4\"/>\n"
        << "<text x=\"" << Fixed(xOf(kFirstSpeedUp) + 4, 1) << "\" y=\"" << kPlotBottom - 8
        << "\" fill=\"#8fa6c8\">first speed-up</text>\n";
    for (const int share : {0, 50, 100})
        out << "<text x=\"" << kRightX - 6 << "\" y=\"" << kPlotBottom - share * plotHeight / 100 + 4
            << "\" fill=\"#8fa6c8\" text-anchor=\"end\">" << share << " %</text>\n";
    out << "<text x=\"" << kRightX + kPlotWidth / 2 << "\" y=\"" << kPlotBottom + 36
        << "\" fill=\"#8fa6c8\" text-anchor=\"middle\">height reached (world units)</text>\n";
    for (const int x : {kLeftX, kRightX})
        out << "<line x1=\"" << x << "\" y1=\"" << kPlotBottom << "\" x2=\"" << x + kPlotWidth << "\" y2=\"" << kPlotBottom
            << "\" stroke=\"#8fa6c8\"/>\n";
    out << "</svg>\n";
}

}  // namespace difficulty
