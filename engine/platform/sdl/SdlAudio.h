#pragma once
// Sound through SDL2_mixer: each one-shot plays on a free channel so that sounds overlap; clips
// are loaded once and kept. Without an audio device every call does nothing. The device opens on a
// thread of its own, beside the first frame: finding and opening one can take a tenth of a second
// (in a page, which has no threads, at the first sound).
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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

    bool isOpen() const;
    void PlayOneShot(const std::string& clipPath, float volume);
    void SetMasterVolume(float volume);
    int playingCount() const;

private:
    static bool Open();
    // Waits for the device's opening to end (at once when it has).
    void AwaitOpen() const;
    Mix_Chunk* Clip(const std::string& clipPath);
    int FreeChannel();

    mutable std::thread opening_;
    mutable std::mutex mutex_;  // open_, opened_ and pendingVolume_ while the device opens
    mutable bool open_ = false;
    mutable bool opened_ = false;                // the opening has ended, the device open or not
    mutable bool openOnFirstUse_ = false;        // opened by the first call that needs the device
    mutable std::optional<float> pendingVolume_;  // set before the device was open
    std::unordered_map<std::string, Mix_Chunk*> clips_;  // null: could not be loaded (logged once)
};

}  // namespace engine
