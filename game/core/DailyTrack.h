#pragma once
// The daily track: a mode whose track is drawn from a seed made of the UTC date, so that every
// player gets the same track that day. Its draws come from a stream of its own, started again at
// each new run and taken over the nine base blocks in their order, so neither the effects' draws
// nor a player's unlocked blocks change it. The day's best is kept beside the all-time best; the
// waiting screen's mode button says which mode is on and switches it.
#include "engine/core/Pcg32.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/UiTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelBlock;

class DailyTrack : public engine::Component {
public:
    static constexpr const char* kBestKey = "DailyBest";
    static constexpr const char* kBestDayKey = "DailyBestDay";

    engine::ObjectRef mode_obj;           // the waiting screen's mode button, shown while the dot waits
    engine::Ref<engine::Text> mode_txt;   // its label
    engine::ObjectRef today_obj;          // the game-over screen's line of the day's best
    engine::Ref<engine::Text> today_txt;

    bool isDaily() const { return daily_; }
    const std::string& day() const { return day_; }
    // The day's best score; 0 before a daily run has scored today.
    int dayBest() const;
    // The mode button: switches between the endless and the daily track while the dot waits on
    // the start block, and lays the run out again.
    void SwitchMode();
    // A new run is laid out: the daily track's draws start again from the day's seed.
    void StartTrack();
    // Uniform in [min, maxExclusive): from the day's stream in daily mode, else the engine's.
    int Range(int min, int maxExclusive);

    void Awake() override;
    void Update() override;

private:
    // The dot waits on the start block of a run not yet begun.
    bool Waiting() const;
    void RunEnded(int score);
    void ShowMode();

    bool daily_ = false;
    std::string day_;
    engine::Pcg32 draws_;
    bool wasLoaded_ = false;
    bool modeShown_ = true;
};

// Today's date in UTC, "YYYY-MM-DD".
std::string TodayUtc();
// The seed of a day given as "YYYY-MM-DD": its digits as one number (20261231); none when the
// text is not a real date.
std::optional<std::uint32_t> DaySeed(std::string_view day);

// Draws for the track: the daily stream in daily mode, the engine's random source otherwise.
int TrackRange(int min, int maxExclusive);
// The pool index of the next block to draw. In daily mode only the base blocks are drawn, by
// their identifiers' order; -1 when the pool holds none of them.
int TrackPoolIndex(const std::vector<engine::Ref<LevelBlock>>& pool);
