// Start-up and memory of the program as a person meets them: `driftline --frames 1` started cold
// several times, muted and with sound, timed from launch to exit (the first presented frame and
// shutting down), and the peak resident memory of a drawn session of a few seconds at 540×960.
// Every run gets a fresh data folder; SDL's dummy drivers stand in for a display and a sound card.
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

struct Launch {
    double seconds;
    double cpuSeconds;
    double peakMiB;
};

// Runs the program once with these arguments and waits for it; false when it could not run or failed.
bool RunOnce(const std::vector<std::string>& arguments, Launch& out) {
    const auto data = std::filesystem::temp_directory_path() / ("driftline-launch-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::vector<std::string> all{DRIFTLINE_PROGRAM, "--data-dir", data.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::fflush(stdout);  // or the child's copy of the buffer is written twice
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return false;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(data);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Prints the medians of `kRuns` launches after one that warms the file cache; false on a failed run.
bool Report(const char* what, const std::vector<std::string>& arguments) {
    Launch launch{};
    if (!RunOnce(arguments, launch)) {
        std::fprintf(stderr, "launch_bench: %s: %s did not run cleanly\n", what, DRIFTLINE_PROGRAM);
        return false;
    }
    std::vector<double> seconds, cpu, peak;
    for (int i = 0; i < kRuns; ++i) {
        if (!RunOnce(arguments, launch)) return false;
        seconds.push_back(launch.seconds);
        cpu.push_back(launch.cpuSeconds);
        peak.push_back(launch.peakMiB);
    }
    std::printf("  %-34s %8.3f s %8.3f s %8.1f MiB\n", what, Median(seconds), Median(cpu), Median(peak));
    return true;
}
}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::printf("Launches of %s, median of %d runs each:\n", DRIFTLINE_PROGRAM, kRuns);
    std::printf("  %-34s %10s %10s %12s\n", "run", "wall", "CPU", "peak RSS");
    const bool ok = Report("--frames 1 --mute", {"--frames", "1", "--mute"}) &&
                    Report("--frames 1 (with sound)", {"--frames", "1"}) &&
                    Report("drawn session, 120 frames, 540x960", {"--frames", "120", "--mute"});
    std::printf("  goals: launch to first frame <= 0.050 s with sound, peak RSS of a drawn session <= 30 MB\n");
    return ok ? 0 : 1;
}
