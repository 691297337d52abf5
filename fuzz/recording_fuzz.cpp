// The recording reader of replays over any text, once as it comes and once with its checksum line
// made right, so that damage inside the lines reaches every check: a recording reads, or it is a
// RecordingError that names the file. One that reads is written out and reads back the same.
#include "driver/Fingerprint.h"
#include "driver/Recording.h"
#include "driver/StateHash.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kName = "fuzzed.rec";

void ReadOrFail(const std::string& text) {
    std::istringstream in(text);
    driver::Recording recording;
    try {
        recording = driver::ReadRecording(in, kName);
    } catch (const driver::RecordingError& error) {
        FUZZ_CHECK(std::string_view(error.what()).find(kName) != std::string_view::npos,
                   "the error \"%s\" does not name the file", error.what());
        return;
    }
    std::ostringstream out;
    driver::WriteRecording(recording, out);
    std::istringstream again(out.str());
    FUZZ_CHECK(driver::ReadRecording(again, kName) == recording, "a written recording reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ReadOrFail(text);
    // The lines as the body of a recording, followed by their own checksum.
    if (!text.empty() && text.back() != '\n') text += '\n';
    ReadOrFail(text + "check " + driver::StateHashText(driver::Fnv1a(text)) + "\n");
    return 0;
}
