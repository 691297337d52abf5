#include "game/core/DailyTrack.h"

#include "engine/loop/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Text.h"
#include "game/core/ContentCounts.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/LaunchChoices.h"
#include "game/core/LevelBlock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

ENGINE_REGISTER(DailyTrack, "DailyTrack") {
    t.field("mode_obj", &DailyTrack::mode_obj);
    t.field("mode_txt", &DailyTrack::mode_txt);
    t.field("today_obj", &DailyTrack::today_obj);
    t.field("today_txt", &DailyTrack::today_txt);
    t.method("SwitchMode", &DailyTrack::SwitchMode);
}

std::string TodayUtc() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

std::optional<std::uint32_t> DaySeed(std::string_view day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
    auto number = [day](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = day.data() + at;
        const auto [end, error] = std::from_chars(first, first + length, value);
        if (error != std::errc() || end != first + length) return std::nullopt;
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), dayOfMonth = number(8, 2);
    if (!year || !month || !dayOfMonth) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*dayOfMonth)}};
    if (*year < 1 || !date.ok()) return std::nullopt;
    return static_cast<std::uint32_t>(*year * 10000 + *month * 100 + *dayOfMonth);
}

int TrackRange(int min, int maxExclusive) {
    if (DailyTrack* daily = engine::FindSingle<DailyTrack>()) return daily->Range(min, maxExclusive);
    return engine::Random::Range(min, maxExclusive);
}

int TrackPoolIndex(const std::vector<engine::Ref<LevelBlock>>& pool) {
    DailyTrack* daily = engine::FindSingle<DailyTrack>();
    if (!daily || !daily->isDaily()) return engine::Random::Range(0, static_cast<int>(pool.size()));
    std::vector<std::pair<int, int>> base;  // identifier, pool index
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i] && pool[i]->id_block < content::kBaseBlocks) base.emplace_back(pool[i]->id_block, static_cast<int>(i));
    if (base.empty()) return -1;
    std::sort(base.begin(), base.end());
    return base[static_cast<std::size_t>(daily->Range(0, static_cast<int>(base.size())))].second;
}

void DailyTrack::Awake() {
    engine::SetSingle(this);
    const LaunchChoices& launch = engine::Engine::Current().Get<LaunchChoices>();
    day_ = launch.day.empty() ? TodayUtc() : launch.day;
    daily_ = launch.daily && DaySeed(day_).has_value();
    StartTrack();
    ShowMode();
}

int DailyTrack::Range(int min, int maxExclusive) {
    return daily_ ? draws_.Range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

void DailyTrack::StartTrack() { draws_.Seed(DaySeed(day_).value_or(0)); }

int DailyTrack::dayBest() const {
    return engine::Prefs::GetString(kBestDayKey) == day_ ? engine::Prefs::GetInt(kBestKey) : 0;
}

bool DailyTrack::Waiting() const {
    const GameCore* core = engine::FindSingle<GameCore>();
    return core && core->isGameLoaded && !core->isTake && core->user_score == 0 && core->GetPosCamera() == 0;
}

void DailyTrack::SwitchMode() {
    GeneratorLevel* generator = engine::FindSingle<GeneratorLevel>();
    // A run under way keeps its track.
    if (!generator || !Waiting() || !DaySeed(day_)) return;
    daily_ = !daily_;
    generator->RestartGame();
    ShowMode();
}

void DailyTrack::Update() {
    const GameCore* core = engine::FindSingle<GameCore>();
    if (!core) return;
    if (wasLoaded_ && !core->isGameLoaded) RunEnded(core->user_score);
    wasLoaded_ = core->isGameLoaded;
    const bool shown = Waiting();
    if (mode_obj && shown != modeShown_) mode_obj->SetActive(shown);
    modeShown_ = shown;
}

void DailyTrack::RunEnded(int score) {
    if (!daily_) return;
    if (score > dayBest()) {
        const engine::Store::Group together{engine::Prefs::Get()};
        engine::Prefs::SetInt(kBestKey, score);
        engine::Prefs::SetString(kBestDayKey, day_);
    }
    ShowMode();
}

void DailyTrack::ShowMode() {
    const int best = dayBest();
    if (mode_txt)
        mode_txt->text = daily_ ? "DAILY " + day_ + (best > 0 ? "  best " + std::to_string(best) + " m" : std::string())
                                : std::string("ENDLESS");
    if (today_obj) today_obj->SetActive(daily_);
    if (today_txt) today_txt->text = "TODAY " + std::to_string(best) + " m";
}
