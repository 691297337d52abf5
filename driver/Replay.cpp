#include "driver/Replay.h"

#include "driver/StateHash.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/store/StoreService.h"

#include <stdlib.h>

namespace driver {
namespace {

// A headless back end that gives each frame its recorded duration and, where the live back end
// polled its events, the recorded pauses and touches.
class ReplayPlatform : public engine::HeadlessPlatform {
public:
    explicit ReplayPlatform(const Recording& recording) : recording_(recording) {}

    float NextFrameDuration() override {
        return frame_ < recording_.frames.size() ? recording_.frames[frame_].duration : 0;
    }
    void PollEvents(engine::Engine& engine) override {
        if (frame_ >= recording_.frames.size()) return;
        const RecordedFrame& f = recording_.frames[frame_++];
        for (const bool paused : f.pauses) engine.NotifyPause(paused);
        for (const engine::TouchEvent& t : f.touches) engine.Get<engine::Input>().Queue(t);
    }
    std::size_t played() const { return frame_; }

private:
    const Recording& recording_;
    std::size_t frame_ = 0;
};

// A folder of its own for the copy of the store, removed when the replay ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "driftline-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw RecordingError("no temporary folder for the replay's store");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

ReplayResult Replay(const Recording& recording, const std::string& name, const std::string& build,
                    const std::function<void(engine::Engine&)>& openScene) {
    if (recording.build != build)
        throw RecordingError("recording " + name + " was made by another build: its resources are " + recording.build +
                             ", this build's are " + build);
    const ScratchFolder folder;
    ReplayPlatform platform(recording);
    engine::Engine engine(platform);
    engine.random().Seed(recording.seed);
    engine.SetDataDirectory(folder.path());
    engine.Get<engine::Input>();  // taken in at the same point as the recorder did
    if (recording.store) engine.Get<engine::StoreService>().store().Write(*recording.store);
    {
        const engine::EngineScope scope{engine};  // the scene's components take their engine's camera
        openScene(engine);
    }
    for (std::size_t i = 0; i < recording.frames.size(); ++i) engine.Frame();
    return {StateHash(engine), platform.played()};
}

}  // namespace driver
