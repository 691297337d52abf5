#pragma once
// Plays many seeds on several processes at once: the engine keeps no state between engines, but
// one process runs one engine at a time, so the seeds are shared out to forked workers.
#include "Sample.h"

#include <functional>
#include <vector>

namespace difficulty {

// Results in seed order. `play` runs in the workers; `jobs` 1 plays in this process.
std::vector<SeedResult> PlayAll(const std::vector<std::uint32_t>& seeds, int jobs,
                                const std::function<SeedResult(std::uint32_t)>& play);

}  // namespace difficulty
