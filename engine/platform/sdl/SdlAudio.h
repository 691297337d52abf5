#pragma once
// Sound through SDL2_mixer: each one-shot plays on a free channel so that sounds overlap; clips
// are loaded once and kept. Without an audio device every call does nothing.
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine {

class SdlAudio {
public:
    // `open` false (muted) keeps the device closed.
    explicit SdlAudio(bool open);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio();

    bool isOpen() const { return open_; }
    void PlayOneShot(const std::string& clipPath, float volume);
    void SetMasterVolume(float volume);
    int playingCount() const;

private:
    Mix_Chunk* Clip(const std::string& clipPath);
    int FreeChannel();

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> clips_;  // null: could not be loaded (logged once)
};

}  // namespace engine
