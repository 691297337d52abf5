#include "app/Run.h"

#include "app/ResourceFolder.h"
#if defined(DRIFTLINE_ADS_JVM)
#include "app/DesktopJava.h"
#endif

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPaths.h"
#include "engine/platform/sdl/SdlPlatform.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

namespace driftline {
namespace {
constexpr int kFailed = 1;
constexpr int kNoDisplay = 2;

std::unique_ptr<engine::Platform> OpenPlatform(const ProgramOptions& options) {
    if (options.headless) return std::make_unique<engine::HeadlessPlatform>();
    engine::SdlSettings settings;
    settings.mute = options.mute;
    if (options.window) {
        settings.windowWidth = options.window->width;
        settings.windowHeight = options.window->height;
    }
    if (!options.font.empty()) settings.fontPath = options.font;
    return std::make_unique<engine::SdlPlatform>(settings);
}

std::filesystem::path DataDirectory(const ProgramOptions& options) {
    if (options.dataDirectory.empty()) return engine::UserDataDirectory();
    std::filesystem::create_directories(options.dataDirectory);
    return options.dataDirectory;
}

void RunFrames(engine::Engine& engine, const ProgramOptions& options) {
    int frames = 0;
    double seconds = 0;
    while (!engine.quitRequested()) {
        if (options.frames > 0 && frames >= options.frames) break;
        if (options.seconds > 0 && seconds >= options.seconds - 1e-6) break;
        engine.Frame();
        ++frames;
        seconds += engine.clock().deltaTime();
    }
}
}  // namespace

int Run(const ProgramOptions& options) {
    try {
        engine::Resources::SetRoot(FindResourceFolder(options.resources, engine::ProgramDirectory()));
    } catch (const std::exception& e) {
        std::cerr << "driftline: " << e.what() << "\n";
        return kFailed;
    }
    std::unique_ptr<engine::Platform> platform;
    try {
        platform = OpenPlatform(options);
    } catch (const engine::DisplayUnavailable& e) {
        std::cerr << "driftline: " << e.what()
                  << ". Run with --headless, or under a virtual display: xvfb-run -a driftline\n";
        return kNoDisplay;
    }
    try {
#if defined(DRIFTLINE_ADS_JVM)
        StartDesktopJava();  // before the game starts its ads client
#endif
        engine::Engine engine(*platform);
        if (options.seed) engine.random().Seed(*options.seed);
        engine.SetDataDirectory(DataDirectory(options));
        StartGame(engine, options.game);
        if (!options.game.script.empty()) {
            // A script decides how long the run lasts; --frames/--seconds then add frames after it.
            if (const int status = RunGameScript(engine, options.game)) return status;
            if (options.frames > 0 || options.seconds > 0) RunFrames(engine, options);
        } else {
            RunFrames(engine, options);
        }
        if (!options.screenshot.empty()) {
            if (!platform->SaveScreenshot(options.screenshot)) {
                std::cerr << "driftline: the screenshot " << options.screenshot << " could not be written\n";
                return kFailed;
            }
            engine::Log::Info("screenshot written to {}", options.screenshot);
        }
    } catch (const std::exception& e) {
        std::cerr << "driftline: " << e.what() << "\n";
        return kFailed;
    }
    return 0;
}

}  // namespace driftline
