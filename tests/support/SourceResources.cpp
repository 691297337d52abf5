// Test and benchmark programs read the source tree's resources; the program itself finds the
// ones installed beside it. Set before main, so every test starts from the game's resources.
#include "engine/data/Resources.h"

namespace {
[[maybe_unused]] const bool kSourceResources = (engine::Resources::SetRoot(DRIFTLINE_SOURCE_RESOURCES), true);
}  // namespace
