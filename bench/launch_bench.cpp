// Start-up and memory of the program as a person meets them: `driftline --frames 1` started cold
// several times, muted and with sound, timed from launch to its first presented frame (the line
// it logs then) and to its exit, and the peak resident memory of a drawn session of a few seconds
// at 540×960. As between a person's launches, the data folder and the rasterised art kept beside
// it survive from the run before, except in the first-launch rows, which remove both before each run.
// The drawn session runs for 2 s of real time: its waiting screen is drawn at the idle rate after
// the first half second, as a player's is.
// SDL's dummy drivers stand in for a display and a sound card: the dummy audio driver still opens
// a device and runs its audio thread, which pulls from the mixer, so "with sound" runs that path.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
constexpr int kRuns = 10;
constexpr const char* kFirstFrameLine = "first frame presented";
std::string program = DRIFTLINE_PROGRAM;  // or the one named on the command line, to compare builds

struct Launch {
    double firstFrameSeconds;  // negative when the line never came
    double seconds;
    double cpuSeconds;
    double peakMiB;
};

const std::filesystem::path& DataFolder() {
    static const auto folder =
        std::filesystem::temp_directory_path() / ("driftline-launch-bench-" + std::to_string(getpid()));
    return folder;
}

std::filesystem::path CacheFolder() { return DataFolder().string() + "-cache"; }

// Runs the program once with these arguments and waits for it; false when it could not run or failed.
bool RunOnce(const std::vector<std::string>& arguments, Launch& out) {
    std::vector<std::string> all{program, "--data-dir", DataFolder().string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int log[2];
    if (pipe(log) != 0) return false;
    std::fflush(stdout);  // or the child's copy of the buffer is written twice
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(log[0]);
        if (std::freopen("/dev/null", "w", stdout) == nullptr || dup2(log[1], STDERR_FILENO) < 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(log[1]);
    // The log is read as it comes, and the moment the first frame's line arrives is the start's end.
    out.firstFrameSeconds = -1;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(log[0], buffer, sizeof buffer)) > 0;) {
        if (out.firstFrameSeconds >= 0) continue;
        pending.append(buffer, static_cast<std::size_t>(n));
        if (pending.find(kFirstFrameLine) != std::string::npos)
            out.firstFrameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(log[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return false;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && out.firstFrameSeconds >= 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void ForgetEverything() {
    std::filesystem::remove_all(DataFolder());
    std::filesystem::remove_all(CacheFolder());
}

struct Row {
    const char* what;
    std::vector<std::string> arguments;
    bool firstLaunch;  // the data folder and the raster cache are removed before every run
    std::vector<double> first, seconds, cpu, peak;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) program = argv[1];
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ForgetEverything();
    std::printf("Launches of %s, median of %d runs each:\n", program.c_str(), kRuns);
    std::printf("  %-36s %10s %10s %10s %12s\n", "run", "1st frame", "exit", "CPU", "peak RSS");
    std::vector<Row> rows{
        {"--frames 1 --mute", {"--frames", "1", "--mute"}, false, {}, {}, {}, {}},
        {"--frames 1 (with sound)", {"--frames", "1"}, false, {}, {}, {}, {}},
        {"first launch (with sound)", {"--frames", "1"}, true, {}, {}, {}, {}},
        {"drawn session, 2 s, 540x960", {"--seconds", "2", "--mute"}, false, {}, {}, {}, {}},
        {"drawn session, first launch", {"--seconds", "2", "--mute"}, true, {}, {}, {}, {}},
    };
    // Round after round of every row, so that the machine's changing load falls on all alike; the
    // first round warms the file cache and makes the data and raster cache folders.
    bool ok = true;
    for (int round = 0; round <= kRuns && ok; ++round)
        for (Row& row : rows) {
            if (row.firstLaunch) ForgetEverything();
            Launch launch{};
            if (!RunOnce(row.arguments, launch)) {
                std::fprintf(stderr, "launch_bench: %s: %s did not run cleanly\n", row.what, program.c_str());
                ok = false;
                break;
            }
            if (round == 0) continue;
            row.first.push_back(launch.firstFrameSeconds);
            row.seconds.push_back(launch.seconds);
            row.cpu.push_back(launch.cpuSeconds);
            row.peak.push_back(launch.peakMiB);
        }
    if (ok)
        for (const Row& row : rows)
            std::printf("  %-36s %8.3f s %8.3f s %8.3f s %8.1f MiB\n", row.what, Median(row.first), Median(row.seconds),
                        Median(row.cpu), Median(row.peak));
    ForgetEverything();
    std::printf("  goals: launch to first frame <= 0.050 s with sound, peak RSS of a drawn session <= 30 MB (28.6 MiB)\n");
    return ok ? 0 : 1;
}
