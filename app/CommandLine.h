#pragma once
// The program's command line: what to run and for how long.
#include "app/GameStartup.h"
#include "engine/loop/WindowSize.h"

#include <cstdint>
#include <optional>
#include <string>

namespace driftline {

struct ProgramOptions {
    bool headless = false;
    int frames = 0;        // stop after this many frames; 0: no limit
    double seconds = 0;    // stop after this much game time; 0: no limit
    std::optional<std::uint32_t> seed;
    std::string dataDirectory;  // empty: the user's data folder
    std::string screenshot;     // PNG of the last frame, written on exit
    bool mute = false;
    std::string renderer = "auto";  // auto, software, opengl or opengles2
    bool fullRate = false;          // every frame at full rate, even while nothing moves
    std::string font;           // TrueType file of the text; empty: the back end's default
    std::optional<engine::WindowSize> window;  // at start (it stays resizable); none: the back end's default
    std::string resources;      // folder of the game's resources; empty: the one beside the program
    bool autoplay = false;      // the bot plays
    int runs = 0;               // with autoplay: stop after this many runs; 0: no limit
    bool botDeclines = false;   // with autoplay: the bot never pays to continue
    bool botShops = false;      // with autoplay: the bot buys and wears skins between runs
    double botPlaySeconds = 0;  // with autoplay: the bot ends each press this long into it; 0: never
    int botFullRunEvery = 0;    // with botPlaySeconds: every Nth run is played to its end
    std::string botProfile = "perfect";  // with autoplay: the human player model the bot plays as
    bool reportHeap = false;    // with autoplay: each run's line also gives the heap in use
    std::string record;         // write a recording of the session to this file
    std::string replay;         // play this recording again, headless, and print its state hash
    std::string crashLog;       // append each store write to this file, for checks after a kill
    bool printStore = false;    // print the data folder's stored values and exit
    GameOptions game;
};

struct ParsedCommandLine {
    std::optional<ProgramOptions> options;  // none: exit at once with `exitCode`
    int exitCode = 0;
};

// Prints the usage for --help, and a clear message with the usage for a bad argument.
ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace driftline
