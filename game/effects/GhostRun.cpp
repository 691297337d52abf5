#include "game/effects/GhostRun.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/store/StoreService.h"
#include "game/core/DailyTrack.h"
#include "game/core/FeelSettings.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/User.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

ENGINE_REGISTER(GhostRun, "GhostRun") { t.field("look", &GhostRun::look); }

std::optional<engine::Vector2> GhostTrace::At(float height) const {
    if (samples.empty() || height < 0) return std::nullopt;
    const float step = height / kStep;
    const auto i = static_cast<std::size_t>(step);
    if (i + 1 >= samples.size()) return std::nullopt;
    const float t = step - static_cast<float>(i);
    return samples[i] + (samples[i + 1] - samples[i]) * t;
}

std::string EncodeGhost(const GhostTrace& trace) {
    std::string out = "ghost 1 " + std::to_string(trace.score) + " " + (trace.day.empty() ? "-" : trace.day) + " " +
                      std::to_string(trace.samples.size());
    char pair[48];
    for (const engine::Vector2 p : trace.samples) {
        std::snprintf(pair, sizeof pair, " %.2f %.2f", static_cast<double>(p.x), static_cast<double>(p.y));
        out += pair;
    }
    return out;
}

std::optional<GhostTrace> DecodeGhost(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string word, day;
    int version = 0;
    std::size_t count = 0;
    GhostTrace trace;
    if (!(in >> word >> version >> trace.score >> day >> count) || word != "ghost" || version != 1 ||
        count > GhostTrace::kMostSamples || trace.score < 0)
        return std::nullopt;
    trace.day = day == "-" ? std::string() : day;
    trace.samples.resize(count);
    for (engine::Vector2& p : trace.samples)
        if (!(in >> p.x >> p.y) || !std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    if (in >> word) return std::nullopt;  // more than it said
    return trace;
}

namespace {
const DailyTrack* Daily() { return engine::FindSingle<DailyTrack>(); }
}  // namespace

void GhostRun::Awake() {
    current_.reserve(GhostTrace::kMostSamples);  // a run notes its marks without growing the list
    const DailyTrack* daily = Daily();
    Load(daily && daily->isDaily(), daily ? daily->day() : std::string());
    Show(false);
}

void GhostRun::Load(bool daily, const std::string& day) {
    loadedDaily_ = daily;
    ghost_.reset();
    const char* key = daily ? kDailyRunKey : kRunKey;
    if (!engine::Prefs::HasKey(key)) return;
    ghost_ = DecodeGhost(engine::Prefs::GetString(key));
    if (!ghost_) engine::Log::Warning("The kept ghost run \"{}\" cannot be read; it is left out until a new best", key);
    // Yesterday's daily ghost ran another track.
    if (ghost_ && daily && ghost_->day != day) ghost_.reset();
}

void GhostRun::Update() {
    const GameCore* core = engine::FindSingle<GameCore>();
    if (!core) return;
    const DailyTrack* daily = Daily();
    const bool onDaily = daily && daily->isDaily();
    if (onDaily != loadedDaily_) Load(onDaily, daily->day());

    const bool loaded = core->isGameLoaded;
    if (loaded && !wasLoaded_ && !core->isContinueGame) current_.clear();
    if (wasLoaded_ && !loaded) {
        const int ghostScore = ghost_ ? ghost_->score : 0;
        RunEnded(core->user_score, onDaily ? ghostScore : std::max(ghostScore, core->user_best_score));
    }
    wasLoaded_ = loaded;
    const float height = loaded ? core->GetPosCamera() : 0;
    if (loaded && core->isTake) Note(height);

    const FeelSettings* feel = FindFeelSettings();
    const bool wanted = loaded && ghost_ && (!feel || feel->ghostShown());
    const std::optional<engine::Vector2> at = wanted ? ghost_->At(height) : std::nullopt;
    Show(at.has_value());
    if (at && look) {
        engine::Transform& t = look->transform();
        t.SetPosition({at->x, height + at->y, t.position().z});
    }
}

void GhostRun::Note(float cameraHeight) {
    User* user = GeneratorLevel::GetInstance().GetUser();
    if (!user) return;
    const engine::Vector3 dot = user->GetPosUser();
    // A continued run starts again lower: its marks are noted from where the run had got to.
    while (current_.size() < GhostTrace::kMostSamples &&
           static_cast<float>(current_.size()) * GhostTrace::kStep <= cameraHeight)
        current_.push_back({dot.x, dot.y - cameraHeight});
}

void GhostRun::RunEnded(int score, int bestBefore) {
    if (score <= bestBefore || current_.size() < 2) return;
    GhostTrace trace;
    trace.score = score;
    const DailyTrack* daily = Daily();
    if (loadedDaily_ && daily) trace.day = daily->day();
    trace.samples = current_;
    engine::Prefs::SetString(loadedDaily_ ? kDailyRunKey : kRunKey, EncodeGhost(trace));
    ghost_ = std::move(trace);
}

void GhostRun::Show(bool shown) {
    if (shown == shown_ || !look) return;
    shown_ = shown;
    look->SetActive(shown);
}
