#include "driver/Autoplay.h"

#include "engine/loop/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace driver {

namespace {
// Each track gets its own aim errors, and a replay of it the same ones.
bot::BotSettings SeededBy(bot::BotSettings settings, std::uint32_t seed) {
    settings.human.noiseSeed = seed;
    return settings;
}
}  // namespace

Autoplay::Autoplay(engine::Engine& engine, bot::BotSettings settings, std::uint32_t seed)
    : engine_(engine), bot_(SeededBy(std::move(settings), seed)), seed_(seed) {}

void Autoplay::Frame() {
    // The bot acts before the engine steps and the observer looks afterwards, so the observer sees
    // the frame's result.
    bot_.BeforeFrame(engine_);
    engine_.Frame();
    observer_.AfterFrame(engine_);
}

std::vector<AutoplayRun> Autoplay::TakeRuns() {
    std::vector<AutoplayRun> out;
    // One observer run is taken per report, so the pairing relies on both sides giving up their
    // runs in the same order.
    for (bot::RunReport& report : bot_.TakeFinishedRuns()) out.push_back({seed_, std::move(report), observer_.TakeRun()});
    return out;
}

float Percentile(std::vector<float> values, float share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<float>(values.size())));
    // Ranks count from 1: ten values at share 0.5 give rank 5, index 4. The clamp makes a share of
    // 0 give the smallest value instead of reading before the start.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::string FormatRun(const AutoplayRun& r) {
    char line[256];
    std::snprintf(line, sizeof line, "run %d  seed %u  height %.1f  score %d  cristals %d  blocks %zu  cause %s",
                  r.run.number, r.seed, static_cast<double>(r.run.height), r.run.score, r.run.cristals,
                  r.blocks.passed.size(), r.run.cause.c_str());
    std::string out = line;
    // A negative block number is left out of the line.
    if (!r.blocks.ends.empty() && r.blocks.ends.back().block >= 0)
        out += " in block " + std::to_string(r.blocks.ends.back().block);
    return out;
}

std::string FormatPurchaseTouch(const bot::PurchaseTouch& touch) {
    return "buy  skin " + std::to_string(touch.skin) + "  price " + std::to_string(touch.price);
}

void PrintedCounts::Add(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals_, static_cast<double>(value));
    std::string digits;
    for (const char* c = text; *c; ++c)
        if (*c != '.') digits += *c;
    // With one decimal, 23.4 prints as "23.4" and is counted under 234; a minus sign stays among
    // the digits, so negative values keep their order.
    ++counts_[std::stoll(digits)];
    ++count_;
}

double PrintedCounts::Percentile(float share) const {
    if (count_ == 0) return 0;
    const auto rank = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::ceil(share * static_cast<float>(count_))), 1, count_);
    std::size_t below = 0;
    long long key = counts_.rbegin()->first;
    // The map runs from the smallest key up. For 1.0, 1.0 and 2.0 at share 0.5 the rank is 2, and
    // key 10 with its two counts reaches it, giving 1.0.
    for (const auto& [printed, times] : counts_) {
        below += times;
        if (below >= rank) {
            key = printed;
            break;
        }
    }
    return static_cast<double>(key) / std::pow(10.0, decimals_);
}

void RunTally::Add(const AutoplayRun& r) {
    heights_.Add(r.run.height);
    scores_.Add(static_cast<float>(r.run.score));
    cristals_ += r.run.cristals;
    continues_ += r.run.continues;
    ++causes_[r.run.cause];
}

std::string RunTally::Summary() const {
    char line[256];
    std::snprintf(line, sizeof line, "runs %zu  height median %.1f p90 %.1f  score median %.0f  cristals %d  continues %d  ends:",
                  heights_.count(), heights_.Percentile(0.5f), heights_.Percentile(0.9f), scores_.Percentile(0.5f),
                  cristals_, continues_);
    std::string out = line;
    // Causes come out in the map's alphabetical order, not the order in which they happened.
    for (const auto& [cause, count] : causes_) out += " " + cause + " " + std::to_string(count);
    return out;
}

}  // namespace driver
