#pragma once
// Sound on SDL's own audio device: each one-shot plays on a voice of its own so that sounds
// overlap, mixed by SDL at its volume times the master volume; clips are WAV files, converted once
// to the device's format and kept. Without an audio device every call does nothing. The device
// opens on a thread of its own, beside the first frame: finding and opening one can take a tenth
// of a second (in a page, which has no threads, at the first sound). (No sound library beyond SDL: one that decodes every music format maps a dozen
// more shared libraries at every launch, for sounds that are all WAV.)
#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlAudio {
public:
    // Sounds playing at once; past it the one that has played longest gives way.
    static constexpr int kMaxVoices = 64;

    // `open` false (muted) keeps the device closed.
    explicit SdlAudio(bool open);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio();

    // Starts opening the device on a thread of its own, once. Called once the first frame is
    // presented: an opening beside it took time from it. The first call that needs the device
    // starts it too.
    void OpenBeside() const;
    bool isOpen() const;
    void PlayOneShot(const std::string& clipPath, float volume);
    void SetMasterVolume(float volume);
    int playingCount() const;

private:
    // Samples in the device's format; empty when the file could not be loaded (logged once).
    using Samples = std::vector<Uint8>;
    struct Voice {
        const Samples* samples = nullptr;
        std::size_t at = 0;    // bytes played
        int volume = 0;        // SDL's 0..128
        std::uint64_t started = 0;
    };

    bool Open() const;
    // Waits for the device's opening to end (at once when it has).
    void AwaitOpen() const;
    const Samples& Clip(const std::string& clipPath);
    // Runs on SDL's audio thread, with the device locked.
    static void Mix(void* self, Uint8* stream, int length);

    mutable std::thread opening_;
    mutable std::mutex mutex_;  // open_, opened_ and pendingVolume_ while the device opens
    // The opening's state: a query that needs the device may open it (the page opens at first use).
    mutable bool open_ = false;
    mutable bool opened_ = false;                // the opening has ended, the device open or not
    mutable bool openOnFirstUse_ = false;        // opened by the first call that needs the device
    mutable bool openBeside_ = false;            // to be opened on a thread, not begun yet
    mutable std::optional<float> pendingVolume_;  // set before the device was open
    mutable SDL_AudioDeviceID device_ = 0;
    mutable SDL_AudioSpec spec_{};
    // Read by Mix with the device locked.
    mutable int masterVolume_ = SDL_MIX_MAXVOLUME;
    std::vector<Voice> voices_;
    std::uint64_t started_ = 0;
    std::unordered_map<std::string, Samples> clips_;  // elements stay put, so voices may point at them
};

}  // namespace engine
