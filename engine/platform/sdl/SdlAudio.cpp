#include "engine/platform/sdl/SdlAudio.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume) {
    if (!(volume > 0)) return 0;  // also catches NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * SDL_MIX_MAXVOLUME));
}

// Holds SDL's audio lock, which its audio thread holds while it mixes.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }

private:
    SDL_AudioDeviceID device_;
};
}  // namespace

SdlAudio::SdlAudio(bool open) {
    voices_.reserve(kMaxVoices);  // the audio thread walks it: it never reallocates
    if (!open) {
        opened_ = true;
        return;
    }
#if defined(__EMSCRIPTEN__)
    // The page's build has no threads: its audio opens at the first sound instead, after the
    // first frame and the first touch (before which a page's sound may not start anyway).
    openOnFirstUse_ = true;
#else
    openBeside_ = true;
#endif
}

void SdlAudio::OpenBeside() const {
    if (!std::exchange(openBeside_, false)) return;
    opening_ = std::thread([this] {
        const bool opened = Open();
        const std::lock_guard lock(mutex_);
        open_ = opened;
        opened_ = true;
        if (open_ && pendingVolume_) {
            const DeviceLock device(device_);
            masterVolume_ = MixerVolume(*pendingVolume_);
        }
        SDL_TLSCleanup();  // SDL keeps per-thread state (its error text) that a thread of ours must free
    });
}

bool SdlAudio::Open() const {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no sound: SDL audio could not start ({})", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudio::Mix;
    wanted.userdata = const_cast<SdlAudio*>(this);  // Mix plays the voices of this very object
    // No change allowed: SDL converts to whatever the hardware takes, so clips are converted once, here.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
    if (device_ == 0) {
        Log::Warning("no sound: the audio device could not be opened ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::AwaitOpen() const {
    OpenBeside();  // a sound before the first frame opens the device now
    if (opening_.joinable()) opening_.join();
    if (!std::exchange(openOnFirstUse_, false)) return;
    open_ = Open();
    opened_ = true;
    if (open_ && pendingVolume_) {
        const DeviceLock device(device_);
        masterVolume_ = MixerVolume(*pendingVolume_);
    }
}

bool SdlAudio::isOpen() const {
    AwaitOpen();
    return open_;
}

SdlAudio::~SdlAudio() {
    openOnFirstUse_ = false;  // never opened only to be closed
    openBeside_ = false;
    AwaitOpen();
    if (!open_) return;
    SDL_CloseAudioDevice(device_);  // after this the audio thread no longer reads the clips
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Mix(void* self, Uint8* stream, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    SDL_memset(stream, audio.spec_.silence, static_cast<std::size_t>(length));
    const auto wanted = static_cast<std::size_t>(length);
    for (Voice& voice : audio.voices_) {
        const std::size_t left = voice.samples->size() - voice.at;
        const std::size_t now = std::min(left, wanted);
        const int volume = voice.volume * audio.masterVolume_ / SDL_MIX_MAXVOLUME;
        if (volume > 0)
            SDL_MixAudioFormat(stream, voice.samples->data() + voice.at, audio.spec_.format, static_cast<Uint32>(now), volume);
        voice.at += now;
    }
    std::erase_if(audio.voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
}

const SdlAudio::Samples& SdlAudio::Clip(const std::string& clipPath) {
    if (auto it = clips_.find(clipPath); it != clips_.end()) return it->second;
    Samples samples;
    if (const auto file = Resources::FileOf(clipPath, "")) {
        SDL_AudioSpec source{};
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        SDL_AudioCVT convert{};
        if (!SDL_LoadWAV(file->string().c_str(), &source, &data, &bytes)) {
            Log::Error("sound \"{}\" could not be loaded: {}", clipPath, SDL_GetError());
        } else if (SDL_BuildAudioCVT(&convert, source.format, source.channels, source.freq, spec_.format, spec_.channels,
                                     spec_.freq) < 0) {
            Log::Error("sound \"{}\" could not be loaded: {}", clipPath, SDL_GetError());
        } else {
            samples.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
            std::copy_n(data, bytes, samples.begin());
            convert.buf = samples.data();
            convert.len = static_cast<int>(bytes);
            if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
                Log::Error("sound \"{}\" could not be loaded: {}", clipPath, SDL_GetError());
                samples.clear();
            } else {
                samples.resize(convert.needed ? static_cast<std::size_t>(convert.len_cvt) : bytes);
            }
        }
        SDL_FreeWAV(data);  // null when the load failed, which SDL allows
    } else {
        Log::Error("sound \"{}\" is not a valid resource path", clipPath);
    }
    return clips_.emplace(clipPath, std::move(samples)).first->second;
}

void SdlAudio::PlayOneShot(const std::string& clipPath, float volume) {
    AwaitOpen();  // the first sound waits for the device, when it comes before it is open
    if (!open_) return;
    const Samples& samples = Clip(clipPath);
    if (samples.empty()) return;
    const DeviceLock device(device_);
    if (voices_.size() == static_cast<std::size_t>(kMaxVoices))
        voices_.erase(std::min_element(voices_.begin(), voices_.end(),
                                       [](const Voice& a, const Voice& b) { return a.started < b.started; }));
    voices_.push_back({&samples, 0, MixerVolume(volume), ++started_});
}

// Set at the scene's load, before the device is open: kept until it is, so the start does not wait.
void SdlAudio::SetMasterVolume(float volume) {
    const std::lock_guard lock(mutex_);
    if (!opened_) {
        pendingVolume_ = volume;
    } else if (open_) {
        const DeviceLock device(device_);
        masterVolume_ = MixerVolume(volume);
    }
}

int SdlAudio::playingCount() const {
    AwaitOpen();
    if (!open_) return 0;
    const DeviceLock device(device_);
    return static_cast<int>(voices_.size());
}

}  // namespace engine
