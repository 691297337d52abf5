// One-shots reach the back end with the source's volume; the master volume is clamped and kept.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {
using namespace engine;

// Members are built in declaration order: the engine takes the platform, the scope takes the
// engine, and the source comes from the engine's scene. The scope keeps this engine current for
// the whole test, which the static AudioListener calls rely on.
struct AudioTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    AudioSource* source = engine.scene().CreateObject("Sound").AddComponent<AudioSource>();
};

// The source's volume is held to 0..1 before the scale is applied: 1.5 at scale 0.5 plays at 0.5,
// not 0.75. A negative volume or scale plays at 0, and the sound still reaches the platform.
TEST_F(AudioTest, OneShotsOverlapAtTheSourceVolumeTimesTheScale) {
    struct Case {
        float volume, scale, played;
    } cases[] = {{1, 1, 1}, {0.5f, 1, 0.5f}, {0.5f, 0.5f, 0.25f}, {1.5f, 0.5f, 0.5f}, {-1, 1, 0}, {1, -2, 0}};
    for (const auto& c : cases) {
        source->volume = c.volume;
        source->PlayOneShot({"Sounds/tick.wav"}, c.scale);
    }
    source->volume = 0.8f;
    source->PlayOneShot({"Sounds/chime.wav"});
    // One more than the table, for the chime. The size is asserted because the loop below indexes
    // by case.
    ASSERT_EQ(platform.playedSounds.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(platform.playedSounds[i].clip, "Sounds/tick.wav");
        EXPECT_FLOAT_EQ(platform.playedSounds[i].volume, cases[i].played) << i;
    }
    EXPECT_EQ(platform.playedSounds.back().clip, "Sounds/chime.wav");
    EXPECT_FLOAT_EQ(platform.playedSounds.back().volume, 0.8f);
}

// Three calls are refused for three reasons: an empty clip, a disabled component, an inactive
// object. Each one logs a line, hence the 3.
TEST_F(AudioTest, NothingPlaysWithoutAClipOrFromASilencedSource) {
    Log::StartRecording();
    Log::ClearRecorded();
    source->PlayOneShot({});
    source->SetEnabled(false);
    source->PlayOneShot({"Sounds/tick.wav"});
    // Enabled again, so the last call is refused for the inactive object alone.
    source->SetEnabled(true);
    source->gameObject().SetActive(false);
    source->PlayOneShot({"Sounds/tick.wav"});
    Log::StopRecording();
    EXPECT_TRUE(platform.playedSounds.empty());
    EXPECT_EQ(Log::Recorded().size(), 3u);
}

// NaN has to be caught on its own, since it compares false with both bounds and can slip through a
// plain clamp; here it becomes 0.
TEST_F(AudioTest, MasterVolumeIsClampedAndReachesTheBackEnd) {
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    struct Case {
        float set, kept;
    } cases[] = {{0.5f, 0.5f}, {0, 0}, {2, 1}, {-0.1f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1, 1}};
    for (const auto& c : cases) {
        AudioListener::SetVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.kept) << c.set;
        EXPECT_EQ(platform.masterVolume(), c.kept) << c.set;
    }
    // The platform notes the master volume beside the sound's own volume, so the two are not
    // multiplied together before they get there.
    AudioListener::SetVolume(0.25f);
    source->PlayOneShot({"Sounds/tick.wav"});
    EXPECT_FLOAT_EQ(platform.playedSounds.back().masterVolume, 0.25f);
}

// The muted outer engine must not affect the second one, and leaving the inner scope must bring
// the outer engine's 0 back.
TEST_F(AudioTest, EachEngineStartsAtFullVolume) {
    AudioListener::SetVolume(0);
    {
        HeadlessPlatform other;
        Engine second{other};
        EngineScope inSecond{second};
        EXPECT_EQ(AudioListener::volume(), 1.0f);
    }
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioTest, SourcesAndClipsComeFromSceneFilesAndPlayByName) {
    GameObject& o = LoadTemplateText(engine.scene(), R"({
        "name": "Speaker", "components": [{"type": "AudioSource", "volume": 0.4}]
    })", "speaker.json");
    Component* speaker = o.GetComponent("AudioSource");
    ASSERT_NE(speaker, nullptr);
    const MethodInfo* play = speaker->type()->FindMethod("PlayOneShot");
    ASSERT_NE(play, nullptr);
    const std::vector<std::string> args{"Sounds/thud.ogg", "0.5"};
    // Arguments arrive as text and are converted to the clip and the scale; 0.4 from the file
    // times 0.5 gives the 0.2 below.
    play->call(*speaker, args);
    ASSERT_EQ(platform.playedSounds.size(), 1u);
    EXPECT_EQ(platform.playedSounds[0].clip, "Sounds/thud.ogg");
    EXPECT_FLOAT_EQ(platform.playedSounds[0].volume, 0.2f);
}

}  // namespace
