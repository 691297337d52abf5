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
#include "engine/store/DataFolderLock.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlMessageBox.h"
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
    // Creates missing parents too and accepts a folder that already exists; a failure throws and
    // ends the run through Run's handler.
    std::filesystem::create_directories(options.dataDirectory);
    return options.dataDirectory;
}

// Takes the data folder for this run; false when another run has it, which is said on the console
// and, in a window, in a box the player sees. A folder where no lock file can be made (read-only)
// is used unlocked, with a warning: nothing can be written there anyway.
bool LockDataFolder(const ProgramOptions& options, const std::filesystem::path& folder,
                    std::optional<engine::DataFolderLock>& lock) {
    if (folder.empty()) return true;  // no folder: the store lives in memory
    lock.emplace(folder / engine::StoreService::kFileName);
    switch (lock->state()) {
        case engine::DataFolderLock::State::Held: return true;
        case engine::DataFolderLock::State::Failed:
            engine::Log::Warning("{}; the data folder is used without it", lock->message());
            return true;
        case engine::DataFolderLock::State::Busy: break;
    }
    std::cerr << "driftline: " << lock->message() << "\n";
    if (!options.headless) engine::ShowErrorBox("Driftline", "Driftline cannot start: " + lock->message());
    return false;
}

// Opens the store as the game does and prints each value as a crash log writes it.
int PrintStore(const std::filesystem::path& folder) {
    const engine::Store store(folder / engine::StoreService::kFileName);
    for (const engine::StoreEntry& e : store.Entries())
        std::cout << engine::StoreWriteLog::WriteText({e.key, e.kind, e.intValue, e.floatValue, e.textValue}) << "\n";
    return 0;
}

// Steps frames until a limit or a quit; with autoplay the bot plays each of them and its runs are
// printed as they end.
void RunFrames(engine::Engine& engine, const ProgramOptions& options, driver::Autoplay* autoplay) {
    int frames = 0;
    double seconds = 0;
    driver::RunTally tally;
    while (!engine.quitRequested()) {
        // Tested before the frame is stepped: with --frames 3 the counts 0, 1 and 2 pass and 3
        // stops, so exactly three frames run. A limit of 0 is skipped.
        if (options.frames > 0 && frames >= options.frames) break;
        // The sum of many frame times can land a hair under the limit, which would cost one frame
        // too many. With --seconds 1 the loop already stops at 0.999999.
        if (options.seconds > 0 && seconds >= options.seconds - 1e-6) break;
        if (autoplay && options.runs > 0 && autoplay->runsFinished() >= options.runs) break;
        if (autoplay) {
            // Stands in for engine.Frame() below, so one pass of the loop makes just one of the
            // two calls.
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
        // Added after the frame, so this is the time of the frame just stepped, by the engine's
        // clock and not the wall clock.
        seconds += engine.clock().deltaTime();
    }
    // Printed whichever condition ended the loop, even if no run finished.
    if (autoplay) std::cout << tally.Summary() << std::endl;
}

// A session that will be recorded or played by the bot gets a seed even when none was asked for,
// so that its lines and its recording can name it.
std::optional<std::uint32_t> SessionSeed(const ProgramOptions& options) {
    if (options.seed) return options.seed;
    // Run dereferences the seed for the recorder and for the bot without checking it, relying on
    // these two conditions. A new user of the seed must be added here as well.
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
    std::filesystem::path dataFolder;
    try {
        dataFolder = DataDirectory(options);
    } catch (const std::exception& e) {
        std::cerr << "driftline: the data folder " << options.dataDirectory << " cannot be made: " << e.what() << "\n";
        return kFailed;
    }
    // Held until the program ends: nothing of this run writes the folder without it.
    std::optional<engine::DataFolderLock> lock;
    if (!LockDataFolder(options, dataFolder, lock)) return kFailed;
    if (options.printStore) return PrintStore(dataFolder);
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
        engine.SetDataDirectory(dataFolder);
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
#if defined(DRIFTLINE_ADS_JVM)
    if (ReportJniWarnings()) return kFailed;
#endif
    return 0;
}

}  // namespace driftline
