// The script driver's parser and commands, line by line, against a small scene of the engine's
// own components in a fresh headless engine. A line gets done or an error; nothing else may
// happen. Lines that would run many frames are left out, so that one input stays quick.
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/ScriptTokens.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr int kMostFrames = 4;
constexpr double kMostSeconds = 0.1;
constexpr int kMostLines = 64;

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 8}]},
  {"name": "Dot", "position": [0, -1, 0], "components": [
    {"type": "SpriteRenderer", "color": [1, 0.5, 0, 1]}, {"type": "CircleCollider2D", "radius": 0.5},
    {"type": "AudioSource"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}, {"type": "CanvasGroup"}], "children": [
    {"name": "Score", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}, {"type": "Text", "text": "0 m"}]},
    {"name": "Tap", "position": [0, -600, 0], "components": [
      {"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Image"}, {"type": "Button"}]}
  ]}
]})";

bool Small(std::string_view text, double most) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value <= most;
}

// A line that runs at most a few frames (a malformed one is kept: its error is the point).
bool Quick(std::string_view line) {
    const auto words = engine::SplitScriptLine(line);
    if (!words || words->empty()) return true;
    const std::string& command = (*words)[0].text;
    if (command == "frames" && words->size() == 2) return Small((*words)[1].text, kMostFrames);
    if (command == "wait" && words->size() == 2) return Small((*words)[1].text, kMostSeconds);
    if (command == "move" && words->size() == 6) return Small((*words)[5].text, kMostSeconds);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    const engine::EngineScope scope(engine);
    engine::LoadSceneText(engine.scene(), kScene, "fuzz_scene.json");
    engine.Frame();
    std::ostringstream out, err;
    engine::ScriptRunner runner(engine, out, err);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int lines = 0; lines < kMostLines && std::getline(script, line); ++lines)
        if (Quick(line)) runner.RunLine(line);
    return 0;
}
