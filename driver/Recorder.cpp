/*
 * Gathers frames through two engine callbacks that write to a shared Tape: pauses collect there
 * until the next input phase, which stores them with its touches and duration.
 */
#include "driver/Recorder.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/store/StoreService.h"

namespace driver {

struct Recorder::Tape {
    Recording recording;
    std::vector<bool> pauses;  // heard since the last input phase
    bool open = true;
};

Recorder::Recorder(engine::Engine& engine, std::uint32_t seed, std::string build)
    : engine_(engine), tape_(std::make_shared<Tape>()) {
    Recording& r = tape_->recording;
    r.seed = seed;
    r.build = std::move(build);
    std::vector<engine::StoreEntry> entries = engine.Get<engine::StoreService>().store().Entries();
    // An empty store leaves the optional unset, which WriteRecording puts down as "fresh".
    if (!entries.empty()) r.store = std::move(entries);
    engine.AddPauseListener([tape = tape_](bool paused) {
        if (tape->open) tape->pauses.push_back(paused);
    });
    // The input phase runs once a frame: each call closes one frame of the recording.
    engine.Get<engine::Input>().SetFrameListener([tape = tape_, &engine](const std::vector<engine::TouchEvent>& events) {
        RecordedFrame& frame = tape->recording.frames.emplace_back();
        frame.duration = engine.clock().deltaTime();
        // Takes the waiting pauses and leaves an empty list for the next frame.
        frame.pauses = std::exchange(tape->pauses, {});
        frame.touches = events;
    });
}

Recorder::~Recorder() {
    // The pause listener is not removed here; it keeps the Tape alive, and this flag makes it
    // ignore later notifications.
    tape_->open = false;
    if (auto* input = engine_.Find<engine::Input>()) input->SetFrameListener(nullptr);
}

const Recording& Recorder::recording() const { return tape_->recording; }

}  // namespace driver
