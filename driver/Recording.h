#pragma once
// A recorded session: what it takes to play it again exactly and nothing more. The format
// version, the seed, the build's identity, the store as the session found it ("fresh" when
// empty), and for each frame its duration, the pause notifications and the touch events it took.
//
// The file is text, one item a line; floats are written in hexadecimal so they read back to the
// bit. The last line holds a checksum of everything before it.
#include "engine/input/Touch.h"
#include "engine/store/Store.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace driver {

struct RecordedFrame {
    float duration = 0;
    std::vector<bool> pauses;  // in order: true went to the background, false came back
    std::vector<engine::TouchEvent> touches;
    bool operator==(const RecordedFrame&) const = default;
};

struct Recording {
    static constexpr int kVersion = 1;
    // Hours of play fit (4.8 at 60 frames a second); a longer file, more frames, or a longer line (a
    // stored text is at most 4 MiB, escaped to three times that) is refused in bounded memory.
    static constexpr std::size_t kMaxBytes = 64u << 20;
    static constexpr std::size_t kMaxLineBytes = 16u << 20;
    static constexpr long long kMaxFrames = 1 << 20;
    std::uint32_t seed = 0;
    std::string build;                                   // BuildIdentity of the resources
    std::optional<std::vector<engine::StoreEntry>> store;  // none: a fresh store
    std::vector<RecordedFrame> frames;
    bool operator==(const Recording&) const = default;
};

// A recording that cannot be used; the message names the file and what is wrong with it.
class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void WriteRecording(const Recording& recording, std::ostream& out);
// Writes to a file; throws RecordingError when it cannot be written.
void SaveRecording(const Recording& recording, const std::filesystem::path& file);

// `name` is what messages call the source (the file's path).
Recording ReadRecording(std::istream& in, const std::string& name);
Recording LoadRecording(const std::filesystem::path& file);

}  // namespace driver
