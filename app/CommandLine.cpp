#include "app/CommandLine.h"

#include "bot/HumanProfile.h"

#include "engine/loop/WindowSize.h"
#include "engine/platform/sdl/SdlSettings.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace driftline {
namespace {
// Differs from the 1 and 2 that Run uses for a failed run and a missing display, so a calling
// script can tell a mistyped command from those.
constexpr int kUsageError = 64;

// Accepts numbers above zero, and says so plainly otherwise.
const CLI::Validator kPositive(
    [](std::string& text) -> std::string {
        double value = 0;
        // Read as a double, so one check serves the whole-number and the fractional options alike.
        // Writing !(value > 0) instead of value <= 0 also refuses NaN, for which every such
        // comparison is false. Since 0 is refused, the 0 in ProgramOptions can go on meaning "not
        // given".
        if (!CLI::detail::lexical_cast(text, value) || !(value > 0))
            return "must be a number above 0, not \"" + text + "\"";
        // To CLI11 an empty string from a validator means the value is accepted; any other text is
        // the error shown.
        return {};
    },
    "", "positive");
}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    ProgramOptions o;
    CLI::App app{"Driftline: drag the glowing dot up an endless track. The mouse is your finger.", "driftline"};
    app.get_formatter()->column_width(24);

    app.add_flag("--headless", o.headless, "Run without a window, at a fixed 1/60 s per frame");
    app.add_option("--frames", o.frames, "Stop after N frames")->type_name("N")->check(kPositive);
    app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")->type_name("S")->check(kPositive);
    std::uint32_t seed = 0;
    auto* seedOption = app.add_option("--seed", seed, "Seed of the random source, to replay a run")->type_name("N");
    app.add_option("--data-dir", o.dataDirectory, "Folder of the saved progress (default: the user's data folder); one game at a time "
                   "uses it, and a store file linked elsewhere is followed")
        ->type_name("DIR");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE on exit")
        ->type_name("FILE");
    std::string windowSize;
    const engine::SdlSettings defaults;
    app.add_option("--window", windowSize,
                   "Size of the window in pixels, e.g. 960x540 (default: " + std::to_string(defaults.windowWidth) +
                       "x" + std::to_string(defaults.windowHeight) + ")")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (engine::ParseWindowSize(text)) return {};
                return "must be WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(engine::WindowSize::kLargestSide) +
                       " (e.g. 960x540), not \"" + text + "\"";
            },
            "", "window size"));
    app.add_flag("--mute", o.mute, "Play no sound");
    app.add_option("--renderer", o.renderer,
                   "How frames are drawn: auto (GL where a GPU draws it, else SDL's software renderer), "
                   "software, opengl or opengles2 (default: auto)")
        ->type_name("NAME")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (engine::ParseRendererRequest(text)) return {};
                return "must be auto, software, opengl or opengles2, not \"" + text + "\"";
            },
            "", "renderer"));
    app.add_flag("--full-rate", o.fullRate,
                 "Draw at full frame rate even while nothing moves (by default a still screen is drawn "
                 "5 times a second; a script always runs at full rate)");
    app.add_option("--font", o.font, "TrueType font of the text (default: " + defaults.fontPath + ")")
        ->type_name("FILE");
    app.add_option("--resources", o.resources,
                   "Folder of the game's resources (default: share/driftline beside the program's folder)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));  // no second "DIR" after the type in the usage
    auto* autoplay = app.add_flag("--autoplay", o.autoplay,
                                  "Let the bot play: it presses the dot, steers through the track and works the screens");
    app.add_option("--runs", o.runs, "With --autoplay: stop after N runs, one line each, then a summary")
        ->type_name("N")->check(kPositive)->needs(autoplay);
    app.add_flag("--bot-declines", o.botDeclines, "With --autoplay: the bot never pays to continue a run")->needs(autoplay);
    app.add_flag("--bot-shops", o.botShops,
                 "With --autoplay: between runs the bot buys the cheapest skin its crystals pay for, and wears it")
        ->needs(autoplay);
    auto* playSeconds = app.add_option("--bot-play-seconds", o.botPlaySeconds,
                                       "With --autoplay: S seconds after each press of the dot the bot steers into a "
                                       "wall, so that a soak's runs are short")
        ->type_name("S")->check(kPositive)->needs(autoplay);
    app.add_option("--bot-full-run-every", o.botFullRunEvery,
                   "With --bot-play-seconds: the first run and every Nth after it are played to their end")
        ->type_name("N")->check(kPositive)->needs(playSeconds);
    app.add_option("--bot-profile", o.botProfile,
                   "With --autoplay: the player the bot plays as: novice, casual, expert, or perfect (the default, "
                   "no human limits)")
        ->type_name("NAME")->check(CLI::IsMember(bot::ProfileNames()).description(""))->needs(autoplay);
    app.add_flag("--report-heap", o.reportHeap,
                 "With --autoplay: each run's line ends with the heap in use, in KiB (in a sanitizer build, "
                 "its allocator's count), so that a soak can tell the program's memory from the allocator's")
        ->needs(autoplay);
    auto* record = app.add_option("--record", o.record, "Record the session to FILE, to be played again with --replay")
        ->type_name("FILE");
    app.add_option("--replay", o.replay, "Play a recorded session again (headless, on a copy of its store) and "
                                         "print its state hash")
        ->type_name("FILE")->check(CLI::ExistingFile.description(""))
        ->excludes(record)->excludes(autoplay);
    app.add_option("--crash-log", o.crashLog,
                   "Append each store write to FILE, as it starts and once committed, to check the store after a kill")
        ->type_name("FILE");
    app.add_flag("--print-store", o.printStore,
                 "Open the store of the data folder as the game does (mending it after a crash), print each "
                 "value on a line (KIND KEY VALUE) and exit");
    AddGameOptions(app, o.game);
    app.footer("Without a display, use --headless, or run under a virtual one: xvfb-run -a driftline\n"
               "(SDL_VIDEODRIVER=dummy draws without showing a window, for screenshots).");

    try {
        app.parse(argc, argv);
        if (o.headless && !o.screenshot.empty())
            throw CLI::ValidationError("--screenshot", "needs a window; leave out --headless "
                                                       "(SDL_VIDEODRIVER=dummy draws without a display)");
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::cerr << "driftline: " << e.what() << "\n\n" << app.help();
        return {std::nullopt, kUsageError};
    }
    if (*seedOption) o.seed = seed;
    if (!windowSize.empty()) o.window = engine::ParseWindowSize(windowSize);
    return {o, 0};
}

}  // namespace driftline
