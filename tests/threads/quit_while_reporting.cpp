// A run whose main loop commits ad network reports from 8 threads to the store until it is asked
// to quit: by SIGTERM or SIGINT (headless, or SDL's own handlers in a window), or by the window's
// close (an SDL_QUIT pushed as a window manager would). Each report's line goes to standard output
// after its write is committed, for the caller to check against the store file.
//
//   quit_while_reporting DATA_DIR headless|window|window-close
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/store/StoreService.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr int kReporters = 8;
constexpr int kCloseAfterFrames = 30;

std::unique_ptr<engine::Platform> OpenPlatform(const std::string& mode) {
    if (mode == "headless") {
        auto headless = std::make_unique<engine::HeadlessPlatform>();
        headless->QuitOnSignals();
        return headless;
    }
    engine::SdlSettings settings;
    settings.mute = true;
    return std::make_unique<engine::SdlPlatform>(settings);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR headless|window|window-close\n", argv[0]);
        return 64;
    }
    const std::string mode = argv[2];
    auto platform = OpenPlatform(mode);
    engine::Engine engine(*platform);
    engine.SetDataDirectory(argv[1]);
    engine::Store& store = engine.Get<engine::StoreService>().store();

    std::atomic<bool> stop{false};
    std::vector<std::thread> reporters;
    for (int t = 0; t < kReporters; ++t) {
        reporters.emplace_back([&, t] {
            const std::string key = "reporter_" + std::to_string(t);
            for (int i = 1; !stop; ++i) {
                engine.mainThread().Post([&store, key, i] {
                    store.SetInt(key, i);
                    std::printf("committed %s %d\n", key.c_str(), i);
                });
                // 4,000 a second in all: far more than an ad network sends, and still less than
                // the main thread commits under ThreadSanitizer, so the frames keep coming.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    for (int frame = 0; !engine.quitRequested(); ++frame) {
        engine.Frame();
        if (frame == 10) std::printf("ready\n");
        std::fflush(stdout);
        if (mode == "window-close" && frame == kCloseAfterFrames) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    stop = true;
    for (auto& reporter : reporters) reporter.join();
    std::printf("quit\n");
    return 0;
}
