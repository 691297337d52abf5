// Sound events, each mapped to its own clip, and the master-volume switch with its stored state.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/StoreService.h"
#include "game/effects/SoundController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
using namespace engine;

// A controller whose every clip field names its own field, on an object with a source at 0.8.
struct SoundRig {
    // Members are built top to bottom and destroyed in reverse, so the scope goes before the
    // engine and the engine before the platform it was built on.
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    SoundController* sound = nullptr;

    // An empty path leaves the engine's data directory alone. A given one is set before the
    // controller is created, so that its launch already finds the state stored there.
    explicit SoundRig(const std::filesystem::path& dataDir = {}) {
        if (!dataDir.empty()) engine.SetDataDirectory(dataDir);
        GameObject& object = engine.scene().CreateObject("SoundController");
        // The object stays inactive while it is filled, so the controller first comes to life at
        // SetActive(true), with its source and all eight clips in place.
        object.SetActive(false);
        auto* source = object.AddComponent<AudioSource>();
        source->volume = 0.8f;
        sound = object.AddComponent<SoundController>();
        sound->source = source;
        sound->explosion_clip = {"explosion_clip"};
        sound->menu_show_clip = {"menu_show_clip"};
        sound->gameover_clip = {"gameover_clip"};
        sound->menu_click_clip = {"menu_click_clip"};
        sound->cristal_up_clip = {"cristal_up_clip"};
        sound->user_clip = {"user_clip"};
        sound->skin_select_clip = {"skin_select_clip"};
        sound->open_block_clip = {"open_block_clip"};
        object.SetActive(true);
    }
};

TEST(SoundController, EachEventPlaysItsOwnClipOnceAtTheSourcesVolume) {
    // The order of the rows is also the order of play: the loop at the end compares
    // playedSounds[i] with cases[i], so a swapped pair of clips fails at its own row.
    const struct Case {
        int type;
        const char* clip;
    } cases[] = {{0, "explosion_clip"}, {1, "menu_click_clip"}, {2, "gameover_clip"}, {3, "menu_show_clip"},
                 {4, "cristal_up_clip"}, {5, "user_clip"},      {6, "skin_select_clip"}, {7, "open_block_clip"}};
    SoundRig rig;
    EXPECT_EQ(engine::FindSingle<SoundController>(), rig.sound);
    for (const auto& c : cases) rig.sound->PlaySingle(static_cast<SoundController::SingleType>(c.type));
    // All were started as one-shots in one frame: none replaced another.
    ASSERT_EQ(rig.platform.playedSounds.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(rig.platform.playedSounds[i].clip, cases[i].clip) << cases[i].type;
        EXPECT_FLOAT_EQ(rig.platform.playedSounds[i].volume, 0.8f) << cases[i].type;
    }
}

TEST(SoundController, ValuesOutsideTheEventsPlayNothing) {
    SoundRig rig;
    // 8 is the first value past the last event (7) and -1 the last one before the first event (0),
    // so both edges of the range are tried, plus a value far off.
    for (int type : {8, -1, 1000}) rig.sound->PlaySingle(static_cast<SoundController::SingleType>(type));
    EXPECT_TRUE(rig.platform.playedSounds.empty());
}

TEST(SoundController, SwitchGivesSilenceOnlyFromFullVolumeAndStoresTheNewState) {
    const struct Case {
        // Only a volume of exactly 1 turns to 0. A half volume of 0.5 goes up to 1, not down to
        // silence.
        float before, after;
    } cases[] = {{1, 0}, {0, 1}, {0.5f, 1}};
    for (const auto& c : cases) {
        SoundRig rig;
        // Set after the rig is built, because a launch gives the volume a starting state of its
        // own, as the StoredSwitch test shows.
        AudioListener::SetVolume(c.before);
        rig.sound->SoundSwitch();
        EXPECT_EQ(AudioListener::volume(), c.after) << c.before;
        EXPECT_EQ(rig.platform.masterVolume(), c.after) << c.before;
        // The fallback -1 matches no expected value, so a state that was never stored fails
        // instead of passing as 0.
        EXPECT_EQ(Prefs::GetFloat("AudioVolume", -1), c.after) << c.before;
    }
}

struct StoredSwitch : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        // Clearing it first removes what an earlier process with the same id may have left;
        // remove_all accepts a path that does not exist.
        dir = std::filesystem::temp_directory_path() / ("driftline_sound_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// Each block destroys its rig before the next one opens the same directory, like a game closed and
// started again. The stored state goes 1 (nothing stored), 0 after the first switch, and 1 after
// the second.
TEST_F(StoredSwitch, ALaunchStartsWithTheLastStateOfTheSwitch) {
    {
        SoundRig fresh(dir);
        EXPECT_EQ(AudioListener::volume(), 1);  // nothing stored yet: full volume
        fresh.sound->SoundSwitch();
    }
    {
        SoundRig relaunched(dir);
        EXPECT_EQ(AudioListener::volume(), 0);
        EXPECT_EQ(relaunched.platform.masterVolume(), 0);
        EXPECT_EQ(Prefs::GetFloat("AudioVolume", -1), 0);
        relaunched.sound->SoundSwitch();
    }
    SoundRig again(dir);
    EXPECT_EQ(AudioListener::volume(), 1);
}

}  // namespace
