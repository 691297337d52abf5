// One-shots on SDL's audio device, checked on the samples SDL's "disk" audio driver writes out.
#include "tests/sdl/SdlFixture.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {
// The tones are written at this rate, and the analysis takes the recorded output to have it too.
constexpr int kRate = 44100;
// 8192 samples are about 0.19 s and tell apart frequencies some 5 Hz from each other, far finer
// than the 560 Hz between the two tones.
constexpr std::size_t kBlock = 8192;  // samples analysed
// The mixer may run between the two starts: the block begins a few device buffers after the first sound.
constexpr std::size_t kSettle = 4096;

struct WavFormat {
    int rate = kRate;
    int channels = 1;
    int bits = 16;
};

// A sine tone at a quarter of full scale (so that two together cannot clip), the same on every channel.
void WriteTone(const std::filesystem::path& file, double hertz, double seconds, WavFormat format = {}) {
    const auto frames = static_cast<std::uint32_t>(format.rate * seconds);
    const auto bytesPerSample = static_cast<std::uint32_t>(format.bits / 8);
    const auto frameBytes = bytesPerSample * static_cast<std::uint32_t>(format.channels);
    std::vector<char> data;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double value = 0.25 * std::sin(2 * std::numbers::pi * hertz * i / format.rate);
        for (int c = 0; c < format.channels; ++c) {
            if (format.bits == 8) {
                data.push_back(static_cast<char>(static_cast<std::uint8_t>(std::lround(128 + 127 * value))));
            } else {
                const auto sample = static_cast<std::int16_t>(std::lround(32767 * value));
                data.push_back(static_cast<char>(sample & 0xFF));
                data.push_back(static_cast<char>((sample >> 8) & 0xFF));
            }
        }
    }
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(data.size());
    o.write("RIFF", 4), u32(o, 36 + dataBytes), o.write("WAVEfmt ", 8), u32(o, 16), u16(o, 1);
    u16(o, static_cast<std::uint16_t>(format.channels)), u32(o, static_cast<std::uint32_t>(format.rate));
    u32(o, static_cast<std::uint32_t>(format.rate) * frameBytes), u16(o, static_cast<std::uint16_t>(frameBytes));
    u16(o, static_cast<std::uint16_t>(format.bits)), o.write("data", 4), u32(o, dataBytes);
    o.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Amplitude (as a fraction of full scale) of one frequency in a block of samples.
double ToneAmplitude(const std::vector<double>& x, double hertz) {
    // Correlates the block with a cosine and a sine of the frequency, so the tone's phase does not
    // matter. A sine of amplitude A sums to about A * N / 2, which the factor 2 / N turns back
    // into A, while the other tone nearly cancels out. The block must not be empty, as its size is
    // the divisor.
    const double w = 2 * std::numbers::pi * hertz / kRate;
    double re = 0, im = 0;
    for (std::size_t i = 0; i < x.size(); ++i) re += x[i] * std::cos(w * i), im -= x[i] * std::sin(w * i);
    return 2 * std::hypot(re, im) / static_cast<double>(x.size());
}

// Switches SDL to the disk driver for one test and puts the previous driver back afterwards.
class DiskAudio {
public:
    // Must be constructed before the audio device is opened, since SDL picks its driver from the
    // environment then. previous_ stays empty if the variable was not set, so the destructor knows
    // to unset it rather than restore a value.
    explicit DiskAudio(std::filesystem::path file) : file_(std::move(file)) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskAudio() {
        if (previous_) setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file_);
    }
    // The disk driver writes in real time: waits until about this many stereo frames are out.
    void WaitForFrames(std::size_t frames) const {
        // Gives up after about 5 s without reporting it; the caller finds out from the number of
        // samples.
        for (int waited = 0; waited < 5000; waited += 10) {
            std::error_code ec;
            // A stereo frame of 16-bit samples takes 4 bytes. On an error, such as a file not yet
            // created, file_size returns the largest possible value, which would pass the
            // comparison; hence the check of ec after it.
            if (std::filesystem::file_size(file_, ec) >= frames * 4 && !ec) return;
            SDL_Delay(10);
        }
    }
    // The left channel of what was written, as fractions of full scale.
    std::vector<double> LeftChannel() const {
        std::vector<std::int16_t> samples(std::filesystem::file_size(file_) / 2);
        std::ifstream in(file_, std::ios::binary);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        std::vector<double> left;
        // Samples alternate left and right, so every second one is taken, and a last one without
        // its partner is left out.
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) left.push_back(samples[i] / 32768.0);
        return left;
    }

private:
    std::filesystem::path file_;
    std::optional<std::string> previous_;
};
}  // namespace

// The device opens on a thread of its own; a master volume set before it is open holds once it is.
TEST(SdlAudio, OneShotsStartedTogetherBothPlayAtTheirVolumeTimesTheMaster) {
    struct Case {
        float master, lowVolume, highVolume;
        bool masterBeforeOpen;
    } cases[] = {{1, 1, 1, false}, {1, 0.25f, 1, false}, {0.5f, 1, 1, false}, {0, 1, 1, false},
                 {0.5f, 1, 1, true}, {0, 1, 1, true}};
    const auto& dir = sdltest::FixtureResources();
    engine::Resources::SetRoot(dir);
    WriteTone(dir / "low.wav", 440, 1.0);
    WriteTone(dir / "high.wav", 1000, 1.0);

    for (const Case& c : cases) {
        const std::string what = fmt::format("master {}{}, volumes {} and {}", c.master,
                                             c.masterBeforeOpen ? " set while the device opens" : "", c.lowVolume, c.highVolume);
        DiskAudio disk(dir / "mixed.raw");
        {
            engine::SdlAudio audio(true);
            if (c.masterBeforeOpen) audio.SetMasterVolume(c.master);
            ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
            if (!c.masterBeforeOpen) audio.SetMasterVolume(c.master);
            audio.PlayOneShot("low.wav", c.lowVolume);
            audio.PlayOneShot("high.wav", c.highVolume);
            EXPECT_EQ(audio.playingCount(), 2) << what;
            disk.WaitForFrames(kSettle + kBlock + kRate / 10);
        }
        const std::vector<double> left = disk.LeftChannel();
        ASSERT_GT(left.size(), kSettle + kBlock) << what;
        std::size_t start = 0;
        while (start < left.size() && left[start] == 0) ++start;
        if (c.master == 0) {
            EXPECT_EQ(start, left.size()) << what << ": every sample is silent";
            continue;
        }
        ASSERT_LT(start + kSettle + kBlock, left.size()) << what;
        const auto from = left.begin() + static_cast<long>(start + kSettle);
        const std::vector<double> block(from, from + static_cast<long>(kBlock));
        EXPECT_NEAR(ToneAmplitude(block, 440), 0.25 * c.master * c.lowVolume, 0.03) << what;
        EXPECT_NEAR(ToneAmplitude(block, 1000), 0.25 * c.master * c.highVolume, 0.03) << what;
    }
}

// The block analysed: from kSettle samples after the first sound; empty when nothing sounded.
std::vector<double> BlockAfterFirstSound(const std::vector<double>& left) {
    std::size_t start = 0;
    while (start < left.size() && left[start] == 0) ++start;
    if (start + kSettle + kBlock > left.size()) return {};
    const auto from = left.begin() + static_cast<long>(start + kSettle);
    return {from, from + static_cast<long>(kBlock)};
}

// Clips are converted once to the device's format: a tone keeps its pitch and level whatever its file's rate,
// channels and sample size.
TEST(SdlAudio, ClipsOfOtherRatesChannelsAndDepthsPlayAtTheirOwnPitch) {
    const WavFormat formats[] = {{22050, 1, 16}, {48000, 2, 16}, {44100, 1, 8}, {11025, 2, 8}};
    const auto& dir = sdltest::FixtureResources();
    engine::Resources::SetRoot(dir);
    for (const WavFormat& f : formats) {
        const std::string what = fmt::format("{} Hz, {} channels, {} bits", f.rate, f.channels, f.bits);
        WriteTone(dir / "tone.wav", 700, 1.0, f);
        DiskAudio disk(dir / "mixed.raw");
        {
            engine::SdlAudio audio(true);
            ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
            audio.PlayOneShot("tone.wav", 1);
            disk.WaitForFrames(kSettle + kBlock + kRate / 10);
        }
        const std::vector<double> block = BlockAfterFirstSound(disk.LeftChannel());
        ASSERT_FALSE(block.empty()) << what << ": the tone was not heard";
        EXPECT_NEAR(ToneAmplitude(block, 700), 0.25, 0.03) << what;
    }
}

// Past the last voice, the sound that has played longest gives way to the new one.
TEST(SdlAudio, PastTheLastVoiceTheSoundPlayedLongestGivesWay) {
    const auto& dir = sdltest::FixtureResources();
    engine::Resources::SetRoot(dir);
    WriteTone(dir / "low.wav", 440, 1.0);
    WriteTone(dir / "high.wav", 1000, 1.0);
    for (const bool highFirst : {true, false}) {
        DiskAudio disk(dir / "mixed.raw");
        {
            engine::SdlAudio audio(true);
            ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
            // Silent sounds fill every voice, before or after the one that is heard.
            if (highFirst) audio.PlayOneShot("high.wav", 1);
            for (int i = 0; i < engine::SdlAudio::kMaxVoices; ++i) audio.PlayOneShot("low.wav", 0);
            if (!highFirst) audio.PlayOneShot("high.wav", 1);
            EXPECT_EQ(audio.playingCount(), engine::SdlAudio::kMaxVoices);
            disk.WaitForFrames(kSettle + kBlock + kRate / 10);
        }
        const std::vector<double> block = BlockAfterFirstSound(disk.LeftChannel());
        if (highFirst) {
            EXPECT_TRUE(block.empty() || ToneAmplitude(block, 1000) < 0.01) << "the oldest sound went on playing";
        } else {
            ASSERT_FALSE(block.empty()) << "the newest sound was not heard";
            EXPECT_NEAR(ToneAmplitude(block, 1000), 0.25, 0.03);
        }
    }
}

TEST(SdlAudio, ASoundThatCannotBeLoadedIsOneErrorNamingItAndPlaysNothing) {
    engine::Resources::SetRoot(sdltest::FixtureResources());
    engine::SdlAudio audio(true);
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    struct Case {
        const char* path;
        // The first path is well formed but has no file behind it; the second climbs out of the
        // resource folder and is refused as a path.
        const char* says;
    } cases[] = {{"Sounds/nowhere.wav", "could not be loaded"}, {"../outside.wav", "is not a valid resource path"}};
    for (const Case& c : cases) {
        engine::Log::StartRecording();
        engine::Log::ClearRecorded();
        // Three attempts must give a single error: a sound that failed once is not reported again
        // each time it is asked for.
        for (int i = 0; i < 3; ++i) audio.PlayOneShot(c.path, 1);
        engine::Log::StopRecording();
        int errors = 0;
        for (const auto& line : engine::Log::Recorded())
            if (line.level == engine::LogLevel::Error && line.text.find(c.path) != std::string::npos &&
                line.text.find(c.says) != std::string::npos)
                ++errors;
        EXPECT_EQ(errors, 1) << c.path;
        EXPECT_EQ(audio.playingCount(), 0) << c.path;
    }
}

// With sound, the device opens once the first frame is presented, not beside it, where its opening
// took time from the first frame; the frame alone starts it.
TEST(SdlAudio, TheDeviceOpensAfterTheFirstFrameIsPresented) {
    engine::SdlSettings settings = sdltest::SdlFixture::DefaultSettings();
    settings.mute = false;
    sdltest::SdlFixture f(540, 960, settings);
    f.Load(R"({"objects": [)" + std::string(sdltest::kCamera) + "]}");
    SDL_Delay(50);  // long enough for a device opened at start to have begun
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device opened before the first frame";
    f.Frame();
    bool opened = false;
    for (int waited = 0; waited < 3000 && !opened; waited += 10) {
        opened = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        if (!opened) SDL_Delay(10);
    }
    EXPECT_TRUE(opened) << "the first frame did not open the device";
}
