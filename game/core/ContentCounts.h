#pragma once
// How much content the game has, each number written here only. The tools that write the scene
// and the art read these lines too (tools/content_counts.py), so keep their form.

namespace content {

// Track blocks every player has; the unlockable ones are numbered from here on.
inline constexpr int kBaseBlocks = 9;
// Skins in the store, and entries of the skin list a new player starts with.
inline constexpr int kSkinCount = 30;

}  // namespace content
