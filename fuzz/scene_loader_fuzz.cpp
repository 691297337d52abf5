// The scene and template loader over any text: a file loads, or it is a LoadError that names the
// file, and a file that fails leaves nothing of itself in the scene. Any other exception, and any
// crash, is a fault.
#include "engine/core/Log.h"
#include "engine/data/LoadError.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr const char* kSceneName = "fuzzed_scene.json";
constexpr const char* kTemplateName = "fuzzed_template.json";

// Loads the text one way; a failure must name the file and leave the scene as it was.
template <class LoadFn>
void LoadOrFail(engine::Scene& scene, const char* fileName, LoadFn load) {
    const std::size_t before = scene.objectCount();
    try {
        load();
    } catch (const engine::LoadError& error) {
        FUZZ_CHECK(std::string_view(error.what()).find(fileName) != std::string_view::npos,
                   "the error \"%s\" does not name the file", error.what());
        FUZZ_CHECK(scene.objectCount() == before, "a failed load left %zu objects behind",
                   scene.objectCount() - before);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    const engine::EngineScope scope(engine);
    engine::Scene& scene = engine.scene();
    LoadOrFail(scene, kSceneName, [&] { engine::LoadSceneText(scene, text, kSceneName); });
    LoadOrFail(scene, kTemplateName, [&] { engine::LoadTemplateText(scene, text, kTemplateName); });
    return 0;
}
