// The program as players meet it: sessions in a real window on a virtual X server that this
// benchmark starts itself (Xvfb), with the renderer `auto` picks. For the waiting screen and a bot
// run at 540x960 and 1080x1920 it reports launch to the first presented frame, the CPU share of
// one core (settled, and over the whole session) and the peak RSS, beside
// a bare SDL2 program that opens the same window and presents one cleared frame (the floor). The
// CPU share that counts against the goals is the settled one: from 2 s after the first frame, when
// the opening fade is over, to the exit.
//
// Every session is checked before its figures count: nothing logged as an error, the last frame
// read back (its screenshot) shows the track's walls (and, waiting, the dot), and a bot session's
// run ended on a wall within it, so that a paused or unfocused game cannot pass for a cheap one.
//
//   window_bench [--seconds S] [--runs N] [--program PATH] [--launch] [--only TEXT]
//
// --launch times only the launches (the floor, and the waiting screen muted and with sound) in
// short sessions, more of them: the launch figures without the play sessions' minutes.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;
constexpr const char* kFirstFrameLine = "first frame presented";
constexpr const char* kScreen = "1200x2000x24";  // room for a 1080x1920 window
constexpr double kSettleSeconds = 2;  // after the first frame: the opening fade has ended

std::string program = DRIFTLINE_PROGRAM;
const std::string bare = BARE_WINDOW_PROGRAM;
double sessionSeconds = 8;
int runs = 3;
bool launchOnly = false;
std::string only;  // runs only the sessions whose name holds it; empty: all of them

double Seconds(SteadyClock::time_point from) { return std::chrono::duration<double>(SteadyClock::now() - from).count(); }

// The virtual X server, on a display number it picks itself; stopped when this ends.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int number[2];
        if (pipe(number) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(number[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(number[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number[1]);
        std::string text;
        char buffer[64];
        pollfd readable{number[0], POLLIN, 0};
        while (text.find('\n') == std::string::npos && poll(&readable, 1, 10000) > 0) {
            const ssize_t n = read(number[0], buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        close(number[0]);
        if (!text.empty() && text.find('\n') != std::string::npos) display_ = ":" + text.substr(0, text.find('\n'));
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Launch {
    double firstFrame = -1;      // seconds from launch; negative when the line never came
    double seconds = 0;          // launch to exit
    double cpu = 0;              // whole session, user + system
    double settledAt = -1;     // seconds from launch at which the settled CPU share starts
    double cpuAtSettled = 0;   // read from /proc then
    double peakMiB = 0;
    int status = -1;
    std::string output;  // stdout and stderr together
    double settledShare() const {
        return settledAt < 0 ? -1 : (cpu - cpuAtSettled) / std::max(seconds - settledAt, 1e-9);
    }
    double wholeShare() const { return cpu / std::max(seconds, 1e-9); }
};

double ProcessCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; fields >> field; ++i) {  // fields after the name, numbered as in proc(5)
        if (i == 14) user = std::stoull(field);
        if (i == 15) {
            system = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Launch RunOnce(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment) {
    Launch out;
    std::vector<std::string> all = arguments;
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int log[2];
    if (pipe(log) != 0) return out;
    std::fflush(stdout);
    const auto start = SteadyClock::now();
    const pid_t child = fork();
    if (child < 0) return out;
    if (child == 0) {
        close(log[0]);
        dup2(log[1], STDOUT_FILENO);
        dup2(log[1], STDERR_FILENO);
        for (const auto& [name, value] : environment) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(log[1]);
    char buffer[4096];
    pollfd readable{log[0], POLLIN, 0};
    for (;;) {
        // Wakes at the moment the settled share starts, if no output comes before it.
        int timeoutMs = -1;
        if (out.firstFrame >= 0 && out.settledAt < 0)
            timeoutMs = std::max(0, static_cast<int>((out.firstFrame + kSettleSeconds - Seconds(start)) * 1000));
        const int ready = poll(&readable, 1, timeoutMs);
        if (out.firstFrame >= 0 && out.settledAt < 0 && Seconds(start) >= out.firstFrame + kSettleSeconds) {
            out.settledAt = Seconds(start);
            out.cpuAtSettled = ProcessCpuSeconds(child);
        }
        if (ready == 0) continue;
        const ssize_t n = read(log[0], buffer, sizeof buffer);
        if (n <= 0) break;
        out.output.append(buffer, static_cast<std::size_t>(n));
        if (out.firstFrame < 0 && out.output.find(kFirstFrameLine) != std::string::npos) out.firstFrame = Seconds(start);
    }
    close(log[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return out;
    out.seconds = Seconds(start);
    out.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return out;
}

// The last frame as the program wrote it, 0xAARRGGBB; empty when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<Uint32> argb;
    Uint32 at(int x, int y) const { return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

Picture ReadPicture(const fs::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return picture;
    picture.width = argb->w;
    picture.height = argb->h;
    picture.argb.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::copy_n(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch), argb->w,
                    picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    SDL_FreeSurface(argb);
    return picture;
}

int Red(Uint32 c) { return static_cast<int>((c >> 16) & 0xFF); }
int Green(Uint32 c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(Uint32 c) { return static_cast<int>(c & 0xFF); }

// Share of rows whose outer strip, left or right, shows a wall's cyan glow.
double WallRows(const Picture& p) {
    const int strip = std::max(1, p.width * 3 / 100);
    int rows = 0;
    for (int y = 0; y < p.height; ++y) {
        bool wall = false;
        for (int x = 0; x < strip && !wall; ++x)
            for (int side : {x, p.width - 1 - x}) {
                const Uint32 c = p.at(side, y);
                if (Green(c) > 150 && Blue(c) > 150 && Red(c) < Green(c) - 40) wall = true;
            }
        rows += wall;
    }
    return p.height ? static_cast<double>(rows) / p.height : 0;
}

// Near-white pixels where the waiting dot's centre is drawn.
int DotPixels(const Picture& p) {
    const int cx = p.width / 2, cy = p.height * 9 / 16, half = std::max(2, p.width / 25);
    int lit = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            if (x >= 0 && y >= 0 && x < p.width && y < p.height && std::min({Red(p.at(x, y)), Green(p.at(x, y)), Blue(p.at(x, y))}) > 220)
                ++lit;
    return lit;
}

enum class Kind { Bare, Waiting, Bot };

struct Session {
    std::string name;
    Kind kind;
    int width, height;
    bool sound = false;
    std::string audioDriver;  // with sound: SDL's audio driver; empty for SDL's own choice
    bool bareSoftware = false;
};

struct Medians {
    double firstFrame, settledShare, wholeShare, peakMiB;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What is wrong with this session's run; empty when it drew and (with the bot) played.
std::string Problems(const Session& s, const Launch& launch, const fs::path& screenshot) {
    std::string problems;
    if (launch.status != 0) problems += " exit status " + std::to_string(launch.status) + ";";
    if (launch.firstFrame < 0) problems += " no \"first frame presented\";";
    else if (launch.settledAt < 0 && !launchOnly) problems += " ended before it settled;";
    if (s.kind == Kind::Bare) return problems;
    std::istringstream lines(launch.output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("[error]") != std::string::npos) problems += " logged: " + line + ";";
    const Picture picture = ReadPicture(screenshot);
    if (picture.argb.empty()) {
        problems += " no screenshot read back;";
    } else {
        if (picture.width != s.width || picture.height != s.height) problems += " screenshot of another size;";
        if (WallRows(picture) < 0.3) problems += " no walls in the last frame;";
        if (s.kind == Kind::Waiting && DotPixels(picture) < 12) problems += " no dot in the last frame;";
    }
    static const std::regex wallEnd(R"(^run \d+ .*cause wall)");
    bool endedOnWall = false;
    std::istringstream output(launch.output);
    for (std::string line; std::getline(output, line);) endedOnWall = endedOnWall || std::regex_search(line, wallEnd);
    if (s.kind == Kind::Bot && !endedOnWall) {
        const auto tail = launch.output.size() > 600 ? launch.output.substr(launch.output.size() - 600) : launch.output;
        problems += " the bot's run did not end on a wall in the session; its output ended:\n" + tail;
    }
    return problems;
}

std::vector<std::string> ArgumentsOf(const Session& s, const fs::path& work, const fs::path& screenshot) {
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    const std::string seconds = std::to_string(sessionSeconds);
    if (s.kind == Kind::Bare) {
        std::vector<std::string> arguments{bare, size, seconds};
        if (s.bareSoftware) arguments.push_back("software");
        return arguments;
    }
    std::vector<std::string> arguments{program, "--window", size, "--seconds", seconds, "--seed", "1",
                                       "--data-dir", (work / "data").string(), "--screenshot", screenshot.string()};
    if (!s.sound) arguments.push_back("--mute");
    // The bot turns into a wall 4 s after each press and never buys a continuation (the crystals of
    // earlier sessions would pay for one), so its first run ends inside the session.
    if (s.kind == Kind::Bot) arguments.insert(arguments.end(), {"--autoplay", "--bot-play-seconds", "4", "--bot-declines"});
    return arguments;
}

struct Samples {
    std::vector<double> first, settledShare, wholeShare, peak;
};

// One launch of the session, checked; its figures join the samples unless it only warms up.
bool MeasureOnce(const Session& s, const std::string& display, const fs::path& work, bool warmUp, Samples& samples) {
    const fs::path screenshot = work / "last.png";
    fs::remove(screenshot);
    const Launch launch = RunOnce(ArgumentsOf(s, work, screenshot),
                                  {{"DISPLAY", display}, {"SDL_VIDEODRIVER", ""}, {"SDL_AUDIODRIVER", s.audioDriver}});
    if (const std::string problems = Problems(s, launch, screenshot); !problems.empty()) {
        std::fprintf(stderr, "window_bench: %s:%s\n", s.name.c_str(), problems.c_str());
        return false;
    }
    if (warmUp) return true;
    samples.first.push_back(launch.firstFrame);
    samples.settledShare.push_back(launch.settledShare());
    samples.wholeShare.push_back(launch.wholeShare());
    samples.peak.push_back(launch.peakMiB);
    return true;
}

const char* Met(bool met) { return met ? "yes" : "**no**"; }

int Usage() {
    std::fprintf(stderr, "usage: window_bench [--seconds S] [--runs N] [--program PATH] [--launch] [--only TEXT]\n"
                         "  --launch: only the launch rows, in short sessions\n"
                         "  --only TEXT: only the sessions whose name holds TEXT (\"bot\", \"1080x1920\"); no goals\n");
    return 64;
}
}  // namespace

int main(int argc, char** argv) {
    bool secondsGiven = false, runsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool valued = i + 1 < argc;
        if (option == "--launch") launchOnly = true;
        else if (option == "--seconds" && valued) sessionSeconds = std::atof(argv[++i]), secondsGiven = true;
        else if (option == "--runs" && valued) runs = std::max(1, std::atoi(argv[++i])), runsGiven = true;
        else if (option == "--program" && valued) program = argv[++i];
        else if (option == "--only" && valued) only = argv[++i];
        else return Usage();  // an unknown option, one without its value, or --help
    }
    // Long enough for the opening fade to end, so the last frame shows the waiting screen.
    if (launchOnly && !secondsGiven) sessionSeconds = 2.5;
    if (launchOnly && !runsGiven) runs = 15;
    const VirtualDisplay x;
    if (x.display().empty()) {
        std::fprintf(stderr, "window_bench: Xvfb did not start (package xvfb)\n");
        return 1;
    }
    const fs::path work = fs::temp_directory_path() / ("driftline-window-bench-" + std::to_string(getpid()));
    fs::create_directories(work);

    std::printf("Sessions of %.1f s in a real window (Xvfb %s, display %s), renderer auto, median of %d runs:\n",
                sessionSeconds, kScreen, x.display().c_str(), runs);
    std::printf("  %-44s %10s %10s %10s %12s\n", "session", "1st frame", "CPU, settled", "CPU, all", "peak RSS");
    std::vector<Session> sessions{
        {"bare SDL2, SDL's default renderer, 540x960", Kind::Bare, 540, 960, false, "", false},
        {"bare SDL2, software renderer, 540x960", Kind::Bare, 540, 960, false, "", true},
        {"bare SDL2, software renderer, 1080x1920", Kind::Bare, 1080, 1920, false, "", true},
        {"waiting screen, 540x960, muted", Kind::Waiting, 540, 960, false, "", false},
        {"waiting screen, 540x960, sound (dummy device)", Kind::Waiting, 540, 960, true, "dummy", false},
        {"waiting screen, 540x960, sound (no sound card)", Kind::Waiting, 540, 960, true, "", false},
        {"waiting screen, 1080x1920, muted", Kind::Waiting, 1080, 1920, false, "", false},
        {"bot playing, 540x960, muted", Kind::Bot, 540, 960, false, "", false},
        {"bot playing, 1080x1920, muted", Kind::Bot, 1080, 1920, false, "", false},
    };
    if (launchOnly)
        std::erase_if(sessions, [](const Session& s) {
            return s.kind == Kind::Bot || (s.kind == Kind::Bare && !s.bareSoftware) || s.width != 540 ||
                   (s.sound && s.audioDriver.empty());
        });
    std::erase_if(sessions, [](const Session& s) { return s.name.find(only) == std::string::npos; });
    if (sessions.empty()) {
        std::fprintf(stderr, "window_bench: no session's name holds \"%s\"\n", only.c_str());
        return 64;
    }
    // Round after round of every session, so that the machine's changing load falls on all alike;
    // the first round warms the file cache and the raster cache.
    std::vector<Samples> samples(sessions.size());
    bool ok = true;
    for (int round = 0; round <= runs && ok; ++round)
        for (std::size_t i = 0; i < sessions.size() && ok; ++i)
            ok = MeasureOnce(sessions[i], x.display(), work, round == 0, samples[i]);
    fs::remove_all(work);
    fs::remove_all(work.string() + "-cache");
    if (!ok) return 1;
    std::map<std::string, Medians> measured;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const Samples& got = samples[i];
        const Medians m{Median(got.first), Median(got.settledShare), Median(got.wholeShare), Median(got.peak)};
        measured[sessions[i].name] = m;
        // Short launch sessions have no settled stretch worth a CPU share.
        if (launchOnly)
            std::printf("  %-44s %8.3f s %10s %10s %8.1f MiB\n", sessions[i].name.c_str(), m.firstFrame, "-", "-", m.peakMiB);
        else
            std::printf("  %-44s %8.3f s %8.1f %% %8.1f %% %8.1f MiB\n", sessions[i].name.c_str(), m.firstFrame,
                        m.settledShare * 100, m.wholeShare * 100, m.peakMiB);
    }

    if (!only.empty()) return 0;  // the goals need every session
    const Medians& floor = measured.at("bare SDL2, software renderer, 540x960");
    const Medians& waiting = measured.at("waiting screen, 540x960, muted");
    const Medians& sound = measured.at("waiting screen, 540x960, sound (dummy device)");
    const auto launchGoals = [&] {
        std::printf("  launch to first frame <= 1.2x bare SDL2 (software): %.2fx (%.3f s vs %.3f s), %s\n",
                    waiting.firstFrame / floor.firstFrame, waiting.firstFrame, floor.firstFrame,
                    Met(waiting.firstFrame <= 1.2 * floor.firstFrame));
        std::printf("  with sound <= 1.1x muted: %.2fx (%.3f s vs %.3f s), %s\n", sound.firstFrame / waiting.firstFrame,
                    sound.firstFrame, waiting.firstFrame, Met(sound.firstFrame <= 1.1 * waiting.firstFrame));
    };
    if (launchOnly) {
        std::printf("Against the goals:\n");
        launchGoals();
        return 0;
    }
    const Medians& bot = measured.at("bot playing, 540x960, muted");
    const Medians& bigBot = measured.at("bot playing, 1080x1920, muted");
    std::printf("Against the goals (CPU settled: from %.0f s after the first frame to the exit):\n", kSettleSeconds);
    std::printf("  waiting screen 540x960 <= 3 %% of a core: %.1f %%, %s\n", waiting.settledShare * 100,
                Met(waiting.settledShare <= 0.03));
    std::printf("  bot playing 540x960 <= 12 %%: %.1f %%, %s\n", bot.settledShare * 100, Met(bot.settledShare <= 0.12));
    std::printf("  bot playing 1080x1920 <= 30 %%: %.1f %%, %s\n", bigBot.settledShare * 100, Met(bigBot.settledShare <= 0.30));
    std::printf("  peak RSS 540x960 <= 50 MiB: waiting %.1f MiB, bot %.1f MiB, %s\n", waiting.peakMiB, bot.peakMiB,
                Met(std::max(waiting.peakMiB, bot.peakMiB) <= 50));
    launchGoals();
    return 0;
}
