/*
 * Shares the seeds out by a fixed pattern, has each forked worker play its share, and gathers the
 * results as lines of text. The parent starts all workers first, then waits for each, reads its
 * file and removes it. The count of results is checked before they are sorted by seed.
 */
#include "Workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace difficulty {

std::vector<SeedResult> PlayAll(const std::vector<std::uint32_t>& seeds, int jobs,
                                const std::function<SeedResult(std::uint32_t)>& play) {
    std::vector<SeedResult> results;
    // No more workers than seeds, so each has something to play; an empty list gives one job and
    // an empty result.
    jobs = std::clamp(jobs, 1, std::max<int>(1, static_cast<int>(seeds.size())));
    if (jobs == 1) {
        for (const std::uint32_t seed : seeds) results.push_back(play(seed));
        return results;
    }
    // Each worker writes its results to a file of its own, read once all have finished.
    std::vector<std::pair<pid_t, std::string>> workers;
    for (int job = 0; job < jobs; ++job) {
        std::string file = (std::filesystem::temp_directory_path() / "difficulty-XXXXXX").string();
        // mkstemp replaces the X's in place, so `file` holds the real name afterwards.
        const int fd = mkstemp(file.data());
        if (fd < 0) throw std::runtime_error("cannot make a file for a worker's results");
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker process");
        if (pid == 0) {
            FILE* out = fdopen(fd, "w");
            // With 3 jobs and 8 seeds, job 0 plays indexes 0, 3 and 6, job 1 plays 1, 4 and 7, and
            // job 2 plays 2 and 5.
            for (std::size_t i = static_cast<std::size_t>(job); i < seeds.size(); i += static_cast<std::size_t>(jobs))
                std::fprintf(out, "%s\n", Encode(play(seeds[i])).c_str());
            // fclose flushes the last lines, and its failure becomes the exit status. _exit skips
            // the exit handlers and stream buffers inherited from the parent.
            _exit(std::fclose(out) == 0 ? 0 : 1);
        }
        close(fd);
        workers.emplace_back(pid, file);
    }
    bool failed = false;
    for (const auto& [pid, file] : workers) {
        int status = 0;
        // The file is read only after its worker has ended, when its lines are complete.
        waitpid(pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (auto r = Decode(line)) results.push_back(std::move(*r));
        std::filesystem::remove(file);
    }
    // The count also catches lines that Decode turned down.
    if (failed || results.size() != seeds.size())
        throw std::runtime_error("a worker stopped before playing all of its seeds");
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.seed < b.seed; });
    return results;
}

}  // namespace difficulty
