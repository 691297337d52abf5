#include "engine/platform/sdl/SdlAudio.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

int MixerVolume(float volume) {
    if (!(volume > 0)) return 0;  // also catches NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(bool open) {
    if (!open) {
        opened_ = true;
        return;
    }
#if defined(__EMSCRIPTEN__)
    // The page's build has no threads: its audio opens at the first sound instead, after the
    // first frame and the first touch (before which a page's sound may not start anyway).
    openOnFirstUse_ = true;
#else
    opening_ = std::thread([this] {
        const bool opened = Open();
        const std::lock_guard lock(mutex_);
        open_ = opened;
        opened_ = true;
        if (open_ && pendingVolume_) Mix_MasterVolume(MixerVolume(*pendingVolume_));
        SDL_TLSCleanup();  // SDL keeps per-thread state (its error text) that a thread of ours must free
    });
#endif
}

bool SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("no sound: SDL audio could not start ({})", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("no sound: the audio device could not be opened ({})", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kInitialChannels);
    return true;
}

void SdlAudio::AwaitOpen() const {
    if (opening_.joinable()) opening_.join();
    if (!std::exchange(openOnFirstUse_, false)) return;
    open_ = Open();
    opened_ = true;
    if (open_ && pendingVolume_) Mix_MasterVolume(MixerVolume(*pendingVolume_));
}

bool SdlAudio::isOpen() const {
    AwaitOpen();
    return open_;
}

SdlAudio::~SdlAudio() {
    openOnFirstUse_ = false;  // never opened only to be closed
    AwaitOpen();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Clip(const std::string& clipPath) {
    if (auto it = clips_.find(clipPath); it != clips_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (const auto file = Resources::FileOf(clipPath, "")) {
        chunk = Mix_LoadWAV(file->string().c_str());
        if (!chunk) Log::Error("sound \"{}\" could not be loaded: {}", clipPath, Mix_GetError());
    } else {
        Log::Error("sound \"{}\" is not a valid resource path", clipPath);
    }
    clips_.emplace(clipPath, chunk);
    return chunk;
}

// A channel that is not playing; more are added when all are busy, up to a limit, after which
// the sound that has played longest gives way.
int SdlAudio::FreeChannel() {
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i)
        if (!Mix_Playing(i)) return i;
    if (channels < kMaxChannels) {
        Mix_AllocateChannels(std::min(channels * 2, kMaxChannels));
        return channels;  // the first of the new ones
    }
    return Mix_GroupOldest(-1);
}

void SdlAudio::PlayOneShot(const std::string& clipPath, float volume) {
    AwaitOpen();  // the first sound waits for the device, when it comes before it is open
    if (!open_) return;
    Mix_Chunk* chunk = Clip(clipPath);
    if (!chunk) return;
    const int channel = FreeChannel();
    if (channel < 0) return;
    // The channel's volume is set before it starts, so no sample plays at the previous sound's level.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) Log::Warning("sound \"{}\" could not play: {}", clipPath, Mix_GetError());
}

// Set at the scene's load, before the device is open: kept until it is, so the start does not wait.
void SdlAudio::SetMasterVolume(float volume) {
    const std::lock_guard lock(mutex_);
    if (!opened_) pendingVolume_ = volume;
    else if (open_) Mix_MasterVolume(MixerVolume(volume));
}

int SdlAudio::playingCount() const {
    AwaitOpen();
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace engine
