#include "app/Run.h"

#include "app/ResourceFolder.h"
#include "app/ReplayCommand.h"
#include "driver/Autoplay.h"
#include "driver/BuildIdentity.h"
#include "driver/HeapInUse.h"
#include "driver/Recorder.h"
#include "driver/StateHash.h"
#if defined(DRIFTLINE_ADS_JVM)
#include "app/DesktopJava.h"
#endif

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPaths.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/store/StoreService.h"
#include "engine/store/StoreWriteLog.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace driftline {
namespace {
constexpr int kFailed = 1;
constexpr int kNoDisplay = 2;
// Frames a second while nothing on screen moves but its slow pulses and colour cycle.
constexpr int kIdleFrameRate = 5;

std::unique_ptr<engine::Platform> OpenPlatform(const ProgramOptions& options) {
    if (options.headless) {
        auto headless = std::make_unique<engine::HeadlessPlatform>();
        headless->QuitOnSignals();
        headless->SetKeepsRecord(false);
        return headless;
    }
    engine::SdlSettings settings;
    settings.mute = options.mute;
    // A script's screenshots show frames as full rate would draw them.
    settings.idleFrameRate = options.fullRate || !options.game.script.empty() ? 0 : kIdleFrameRate;
    settings.renderer = engine::ParseRendererRequest(options.renderer).value_or(engine::RendererRequest::Auto);
    if (options.window) {
        settings.windowWidth = options.window->width;
        settings.windowHeight = options.window->height;
    }
    if (!options.font.empty()) {
        settings.fontPath = options.font;
        settings.fontRequired = true;
    }
    return std::make_unique<engine::SdlPlatform>(settings);
}

std::filesystem::path DataDirectory(const ProgramOptions& options) {
    if (options.dataDirectory.empty()) return engine::UserDataDirectory();
    std::filesystem::create_directories(options.dataDirectory);
    return options.dataDirectory;
}

// Steps frames until a limit or a quit; with autoplay the bot plays each of them and its runs are
// printed as they end.
void RunFrames(engine::Engine& engine, const ProgramOptions& options, driver::Autoplay* autoplay) {
    int frames = 0;
    double seconds = 0;
    driver::RunTally tally;
    while (!engine.quitRequested()) {
        if (options.frames > 0 && frames >= options.frames) break;
        if (options.seconds > 0 && seconds >= options.seconds - 1e-6) break;
        if (autoplay && options.runs > 0 && autoplay->runsFinished() >= options.runs) break;
        if (autoplay) {
            autoplay->Frame();
            // Written at once, so that a tool watching the output can aim at the purchase to come.
            for (const bot::PurchaseTouch& touch : autoplay->TakePurchaseTouches())
                std::cout << driver::FormatPurchaseTouch(touch) << std::endl;
            for (driver::AutoplayRun& run : autoplay->TakeRuns()) {
                std::cout << driver::FormatRun(run);
                if (options.reportHeap) std::cout << "  heap " << driver::HeapInUse() / 1024 << " KiB";
                std::cout << std::endl;
                tally.Add(run);
            }
        } else {
            engine.Frame();
        }
        ++frames;
        seconds += engine.clock().deltaTime();
    }
    if (autoplay) std::cout << tally.Summary() << std::endl;
}

// A session that will be recorded or played by the bot gets a seed even when none was asked for,
// so that its lines and its recording can name it.
std::optional<std::uint32_t> SessionSeed(const ProgramOptions& options) {
    if (options.seed) return options.seed;
    if (options.autoplay || !options.record.empty()) return std::random_device{}();
    return std::nullopt;
}
}  // namespace

int Run(const ProgramOptions& options) {
    try {
        engine::Resources::SetRoot(FindResourceFolder(options.resources, engine::ProgramDirectory()));
    } catch (const std::exception& e) {
        std::cerr << "driftline: " << e.what() << "\n";
        return kFailed;
    }
    if (!options.replay.empty()) return RunReplay(options);
    std::unique_ptr<engine::Platform> platform;
    try {
        platform = OpenPlatform(options);
    } catch (const engine::DisplayUnavailable& e) {
        std::cerr << "driftline: " << e.what()
                  << ". Run with --headless, or under a virtual display: xvfb-run -a driftline\n";
        return kNoDisplay;
    } catch (const engine::FontUnavailable& e) {
        std::cerr << "driftline: " << e.what() << "; --font takes a TrueType font file\n";
        return kFailed;
    }
    try {
        const std::optional<std::uint32_t> seed = SessionSeed(options);
#if defined(DRIFTLINE_ADS_JVM)
        StartDesktopJava();  // before the game starts its ads client
#endif
        // Made before the engine, so that it outlives every write of the engine's store.
        std::optional<engine::StoreWriteLog> crashLog;
        if (!options.crashLog.empty()) crashLog.emplace(options.crashLog);
        engine::Engine engine(*platform);
        if (seed) engine.random().Seed(*seed);
        engine.SetDataDirectory(DataDirectory(options));
        if (crashLog) crashLog->Attach(engine.Get<engine::StoreService>().store());
        std::optional<driver::Recorder> recorder;
        if (!options.record.empty())
            recorder.emplace(engine, *seed, driver::BuildIdentity(engine::Resources::Root()));
        StartGame(engine, options.game);
        std::optional<driver::Autoplay> autoplay;
        if (options.autoplay) {
            bot::BotSettings settings;
            settings.takeContinue = !options.botDeclines;
            settings.shops = options.botShops;
            settings.playSeconds = static_cast<float>(options.botPlaySeconds);
            settings.fullRunEvery = options.botFullRunEvery;
            settings.human = *bot::FindProfile(options.botProfile);
            autoplay.emplace(engine, settings, *seed);
        }
        if (!options.game.script.empty()) {
            // A script decides how long the run lasts; --frames/--seconds then add frames after it.
            if (const int status = RunGameScript(engine, options.game)) return status;
            if (options.frames > 0 || options.seconds > 0) RunFrames(engine, options, autoplay ? &*autoplay : nullptr);
        } else {
            RunFrames(engine, options, autoplay ? &*autoplay : nullptr);
        }
        if (recorder) {
            driver::SaveRecording(recorder->recording(), options.record);
            std::cout << "recorded " << recorder->recording().frames.size() << " frames to " << options.record << "\n";
            std::cout << "state hash " << driver::StateHashText(driver::StateHash(engine)) << "\n";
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
