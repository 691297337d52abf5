#pragma once
// The ghost of the best run: while the player plays, the dot's place is noted at every quarter
// unit the track scrolls; a run that sets a new best is kept in the store, and the next runs show
// it as a translucent dot at the place the best run had at the same height. It has no collider
// and draws nothing from the random source, so it never touches the run it is shown beside. The
// daily track keeps a ghost of its own, of the day's best.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One kept run: its score, its day on the daily track ("" on the endless one) and the dot's place
// at each step of the track's height, x and the height above the view's centre.
struct GhostTrace {
    static constexpr float kStep = 0.25f;
    static constexpr std::size_t kMostSamples = 8000;  // 2,000 units of track

    int score = 0;
    std::string day;
    std::vector<engine::Vector2> samples;

    // Where the ghost is when the view's centre is at `height`; none beyond the run's end.
    std::optional<engine::Vector2> At(float height) const;
    bool operator==(const GhostTrace&) const = default;
};

// "ghost 1 SCORE DAY COUNT x y x y ...", DAY "-" for none; places to two decimals.
std::string EncodeGhost(const GhostTrace& trace);
// None for a text that is not a whole kept run.
std::optional<GhostTrace> DecodeGhost(std::string_view text);

class GhostRun : public engine::Component {
public:
    static constexpr const char* kRunKey = "GhostRun";
    static constexpr const char* kDailyRunKey = "DailyGhostRun";

    engine::ObjectRef look;  // the translucent dot, moved and shown here

    const std::optional<GhostTrace>& ghost() const { return ghost_; }

    void Awake() override;
    void Update() override;

private:
    void Load(bool daily, const std::string& day);
    void Note(float cameraHeight);
    void RunEnded(int score, int bestBefore);
    void Show(bool shown);

    std::optional<GhostTrace> ghost_;
    std::vector<engine::Vector2> current_;  // the run under way
    bool loadedDaily_ = false;
    bool wasLoaded_ = false;
    bool shown_ = true;
};
