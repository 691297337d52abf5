#pragma once
// A whole headless engine for tests: fixed frame step, recorded log lines and sounds, a store in
// memory or in a folder, and the script driver's commands for touches, clicks and fields.
//   HeadlessSession s;
//   s.LoadScene("scenes/game");
//   s.Run("press world 0 -1");
//   EXPECT_EQ(s.Read("GameCore.isTake"), "true");
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/script/ScriptRunner.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HeadlessSession {
public:
    explicit HeadlessSession(float frameDuration = 1.0f / 60.0f, std::filesystem::path dataDirectory = {});
    ~HeadlessSession();

    Scene& scene() { return engine.scene(); }
    void LoadScene(std::string_view resourcePath) { engine.scene().Load(resourcePath); }
    GameObject& Instantiate(std::string_view templatePath);
    void Frames(int count) { engine.RunFrames(count); }
    void Seconds(double seconds) { engine.RunFor(seconds); }

    // One script command ("press world 0 -1", "click Canvas/Buy", "set GameCore.x 3"); a failed
    // command fails the calling test with its message.
    void Run(std::string_view command);
    // "Type.field" of the one live instance, as text; a failure fails the calling test.
    std::string Read(std::string_view typeAndField);
    // What `print` commands wrote so far.
    std::string Printed() const { return out_.str(); }

    std::vector<std::string> LogLines(LogLevel level) const;
    const std::vector<PlayedSound>& sounds() const { return platform.playedSounds; }

    HeadlessPlatform platform;
    Engine engine;

private:
    EngineScope scope_{engine};  // the session drives its engine from outside the frame loop
    std::ostringstream out_, err_;
    ScriptRunner runner_;
};

}  // namespace engine
