#pragma once
// A fingerprint of what a session changes: the player's numbers, the blocks on the track, the
// dot's position and every stored key but the kept ghost runs (shown beside a run, never part of
// it). Two sessions that end in the same state print the same hash, whatever engine or process
// ran them.
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace driver {

// The state as one line per item ("score 12", "block 3 at 0x1.4p+3", "store gold int 7"), floats
// written exactly, so that two states can be compared line by line.
std::string DescribeState(engine::Engine& engine);

// FNV-1a over DescribeState.
std::uint64_t StateHash(engine::Engine& engine);

// Sixteen lower-case hexadecimal digits.
std::string StateHashText(std::uint64_t hash);

}  // namespace driver
