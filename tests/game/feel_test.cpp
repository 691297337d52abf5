// The game's feel beyond the rules on the whole scene: the ghost of the best run, the daily
// track and its day's best, vibrations and reduced motion.
#include "screens_fixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/StoreService.h"
#include "game/core/DailyTrack.h"
#include "game/core/FeelSettings.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/LaunchChoices.h"
#include "game/core/LevelBlock.h"
#include "game/effects/GhostRun.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

namespace screens_test {
namespace {

class Feel : public ScreensTest {
protected:
    GhostRun& ghostRun() { return *Object("GameCore/Ghost").GetComponent<GhostRun>(); }
    DailyTrack& daily() { return *engine::FindSingle<DailyTrack>(); }
    FeelSettings& feel() { return *engine::FindSingle<FeelSettings>(); }
    std::optional<GhostTrace> Kept(const char* key) {
        return store().HasKey(key) ? DecodeGhost(store().GetString(key)) : std::nullopt;
    }
    // A run from the start block that scrolls for `seconds` and ends with `score`, then the next
    // run laid out and waiting.
    void PlayRun(double seconds, int score) {
        PressDot();
        Seconds(seconds);
        core().user_score = score;
        core().GameOver();
        Seconds(3);
        gui().RestartGame();
        Seconds(1);
    }
    // Where the blocks and their crystals stand on the track now.
    std::vector<std::tuple<int, float, float, float>> Layout() {
        std::vector<std::tuple<int, float, float, float>> out;
        for (const LevelBlock* b : engine.scene().FindObjectsOfType<LevelBlock>())
            out.emplace_back(b->id_block, b->GetPosBlock(), 0.0f, 0.0f);
        for (const engine::Collider2D* c : engine.scene().FindObjectsOfType<engine::Collider2D>())
            if (c->gameObject().tag == "cristal")
                out.emplace_back(-1, c->transform().position().y, c->transform().position().x, 0.0f);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(GhostTrace, ReadsBackWhatWasKeptAndRefusesWhatIsNotWhole) {
    GhostTrace trace;
    trace.score = 42;
    trace.day = "2026-12-31";
    trace.samples = {{-1.25f, 0.5f}, {0.75f, -2.0f}, {3.0f, 1.0f}};
    EXPECT_EQ(DecodeGhost(EncodeGhost(trace)), trace);
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {{"ghost 1 5 - 2 0 0 1 1", true},  {"ghost 1 5 - 3 0 0 1 1", false}, {"ghost 1 5 - 1 0 0 1 1", false},
                 {"ghost 2 5 - 1 0 0", false},     {"ghost 1 -5 - 1 0 0", false},   {"ghost 1 5 - 1 nan 0", false},
                 {"ghost 1 5 - 99999 0 0", false}, {"", false},                     {"gold 7", false}};
    for (const Case& c : cases) EXPECT_EQ(DecodeGhost(c.text).has_value(), c.reads) << c.text;
}

TEST(GhostTrace, IsFoundAtAHeightBetweenItsMarksAndNotPastItsEnd) {
    GhostTrace trace;
    trace.samples = {{0, 0}, {1, 2}, {3, 2}};
    EXPECT_EQ(trace.At(0.125f), engine::Vector2(0.5f, 1.0f));
    EXPECT_EQ(trace.At(0.25f), engine::Vector2(1, 2));
    EXPECT_FALSE(trace.At(0.5f)) << "the run ended at its last mark";
    EXPECT_FALSE(trace.At(-1));
}

TEST_F(Feel, ANewBestIsKeptAndShownBesideTheNextRunsUntilABetterOne) {
    Launch();
    EXPECT_FALSE(IsActive("GameCore/Ghost/Look")) << "no ghost is kept on a fresh store";
    PlayRun(2.0, 30);
    const std::optional<GhostTrace> first = Kept(GhostRun::kRunKey);
    ASSERT_TRUE(first) << "the first run that scored is the best";
    EXPECT_EQ(first->score, 30);
    EXPECT_GE(first->samples.size(), 15u) << "2 s at 2 u/s, a mark every quarter unit";

    // Waiting, and while the next run climbs, the ghost stands where the best run was.
    EXPECT_TRUE(IsActive("GameCore/Ghost/Look"));
    PressDot();
    Seconds(1.0);
    const float height = core().GetPosCamera();
    const engine::Vector3 ghostAt = Object("GameCore/Ghost/Look").transform().position();
    EXPECT_NEAR(ghostAt.y, height + first->At(height)->y, 0.05f);
    feel().GhostClick();
    Frames(1);
    EXPECT_FALSE(IsActive("GameCore/Ghost/Look")) << "the setting hides it";
    EXPECT_EQ(store().GetInt(FeelSettings::kGhostKey, -1), 0);
    feel().GhostClick();

    core().user_score = 20;  // below the best: the ghost stays
    core().GameOver();
    Seconds(3);
    gui().RestartGame();
    Seconds(1);
    EXPECT_EQ(Kept(GhostRun::kRunKey), first);
    PlayRun(1.0, 55);
    EXPECT_EQ(Kept(GhostRun::kRunKey)->score, 55) << "a new best replaces it";
}

TEST_F(Feel, ADamagedKeptGhostIsLeftOutWithAWarning) {
    store().SetString(GhostRun::kRunKey, "ghost 1 9 - 4 0 0");
    Launch();
    EXPECT_FALSE(ghostRun().ghost());
    EXPECT_THAT(LogLines(engine::LogLevel::Warning), ::testing::Contains(::testing::HasSubstr("GhostRun")));
    PlayRun(1.5, 12);
    EXPECT_TRUE(Kept(GhostRun::kRunKey)) << "the next best is kept in its place";
}

TEST_F(Feel, TheDailyTrackIsTheSameForEveryRunAndEveryPoolOfBlocks) {
    engine.Get<LaunchChoices>().day = "2026-12-31";
    Launch();
    EXPECT_EQ(TextOf("Canvas/PlayPanel/Mode/Label"), "ENDLESS");
    // The endless track differs with the random source's state: the check below has teeth.
    std::vector<decltype(Layout())> endless;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine.random().Seed(seed);
        generator().RestartGame();
        Frames(2);
        endless.push_back(Layout());
    }
    EXPECT_NE(std::count(endless.begin(), endless.end(), endless.front()), 4) << "four seeds, one track";

    Click("Canvas/PlayPanel/Mode");
    Frames(2);
    EXPECT_TRUE(daily().isDaily());
    EXPECT_EQ(TextOf("Canvas/PlayPanel/Mode/Label"), "DAILY 2026-12-31");
    const auto today = Layout();
    for (const std::uint64_t seed : {7u, 8u}) {
        engine.random().Seed(seed);
        generator().LoadLevelsFromResources(9, 13);  // blocks another player has unlocked
        generator().RestartGame();
        Frames(2);
        EXPECT_EQ(Layout(), today) << "seed " << seed;
    }
    for (const auto& [id, y, x, unused] : today) EXPECT_LT(id, 9) << "only the base blocks are drawn";
}

TEST_F(Feel, TheDaysBestIsKeptBesideTheAllTimeBestAndANewDayStartsAfresh) {
    engine.Get<LaunchChoices>().day = "2026-12-31";
    engine.Get<LaunchChoices>().daily = true;
    Launch();
    PlayRun(1.0, 40);
    PlayRun(1.0, 25);
    EXPECT_EQ(store().GetInt(DailyTrack::kBestKey), 40);
    EXPECT_EQ(store().GetString(DailyTrack::kBestDayKey), "2026-12-31");
    EXPECT_EQ(daily().dayBest(), 40);
    EXPECT_EQ(TextOf("Canvas/GameOver/Today"), "TODAY 40 m");
    EXPECT_EQ(TextOf("Canvas/PlayPanel/Mode/Label"), "DAILY 2026-12-31  best 40 m");
    EXPECT_EQ(Kept(GhostRun::kDailyRunKey)->day, "2026-12-31") << "the day's best has its own ghost";
    store().SetString(DailyTrack::kBestDayKey, "2026-12-30");
    EXPECT_EQ(daily().dayBest(), 0) << "yesterday's best is not today's";
}

TEST_F(Feel, TheModeStaysWhileARunIsUnderWay) {
    Launch();
    PressDot();
    Seconds(1);
    daily().SwitchMode();
    EXPECT_FALSE(daily().isDaily());
    EXPECT_FALSE(IsActive("Canvas/PlayPanel/Mode")) << "the button is for the waiting dot";
}

TEST(DaySeed, IsTheDateAsANumberForRealDatesOnly) {
    struct Case {
        const char* day;
        std::optional<std::uint32_t> seed;
    } cases[] = {{"2026-12-31", 20261231u}, {"2028-02-29", 20280229u}, {"2026-02-29", std::nullopt},
                 {"2026-13-01", std::nullopt}, {"2026-1-01", std::nullopt}, {"2026/12/31", std::nullopt},
                 {"20261231", std::nullopt},   {"2026-12-3x", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(DaySeed(c.day), c.seed) << c.day;
    EXPECT_TRUE(DaySeed(TodayUtc()));
}

TEST_F(Feel, ACrashAndAnUnlockVibrateUnlessVibrationsAreOff) {
    Launch();
    PressDot();
    Seconds(0.5);
    core().GameOver();
    EXPECT_EQ(platform.vibrations, std::vector<int>{FeelSettings::kCrashMilliseconds});
    SoundController::GetInstance().PlaySingle(SoundController::OPEN_BLOCK);
    EXPECT_EQ(platform.vibrations.back(), FeelSettings::kUnlockMilliseconds);
    feel().VibrationClick();  // off: the switch itself does not vibrate then
    const std::size_t before = platform.vibrations.size();
    SoundController::GetInstance().PlaySingle(SoundController::EXPLOSION);
    EXPECT_EQ(platform.vibrations.size(), before);
    EXPECT_EQ(store().GetInt(FeelSettings::kVibrationKey, -1), 0);
    EXPECT_EQ(TextOf("Canvas/Settings/Vibration/Label"), "Vibration  OFF");
}

TEST_F(Feel, ReducedMotionFollowsTheSystemUntilThePlayerChooses) {
    struct Case {
        bool systemPrefers;
        std::optional<int> stored;
        bool reduced;
    } cases[] = {{false, std::nullopt, false}, {true, std::nullopt, true}, {true, 0, false}, {false, 1, true}};
    for (const Case& c : cases) {
        engine.scene().Clear();
        if (store().HasKey(FeelSettings::kReducedMotionKey)) store().DeleteKey(FeelSettings::kReducedMotionKey);
        if (c.stored) store().SetInt(FeelSettings::kReducedMotionKey, *c.stored);
        platform.prefersReducedMotion = c.systemPrefers;
        Launch();
        EXPECT_EQ(feel().reducedMotion(), c.reduced) << c.systemPrefers << " " << c.stored.value_or(-1);
        EXPECT_EQ(engine.reducedMotion(), c.reduced);
        EXPECT_EQ(store().HasKey(FeelSettings::kReducedMotionKey), c.stored.has_value()) << "nothing stored unasked";
    }
}

TEST_F(Feel, ReducedMotionCalmsTheBackgroundAndTheBursts) {
    Launch();
    auto scrolled = [&] {
        const float before = Object("Backgrounds/Tile_1").transform().localPosition.y;
        Seconds(1.0);
        return before - Object("Backgrounds/Tile_1").transform().localPosition.y;
    };
    auto burst = [&] {
        auto& particles = *Object("GameCore").scene().Find("User/CristalBurst")->GetComponent<engine::ParticleSystem>();
        particles.Clear();
        particles.Play();
        Frames(1);
        return particles.particleCount();
    };
    PressDot();
    const float normal = scrolled();
    const int normalBurst = burst();
    feel().MotionClick();
    const float calm = scrolled();
    const int calmBurst = burst();
    EXPECT_GT(normal, 0.3f);
    EXPECT_NEAR(calm, normal / kCalmerBy, 0.02f);
    EXPECT_GT(normalBurst, 4);
    EXPECT_EQ(calmBurst, (normalBurst + engine::ParticleSystem::kReducedShare - 1) / engine::ParticleSystem::kReducedShare);
    EXPECT_EQ(TextOf("Canvas/Settings/Motion/Label"), "Reduced motion  ON");
}

}  // namespace
}  // namespace screens_test
