#pragma once
// The master volume, 0..1, applied by the back end to every sound. Each engine starts at 1.
namespace engine {

class AudioListener {
public:
    static float volume();
    // Clamps to 0..1 (NaN counts as 0) and hands the value to the back end.
    static void SetVolume(float volume);
};

}  // namespace engine
