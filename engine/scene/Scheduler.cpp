#include "engine/scene/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Guard.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-6;  // absorbs rounding in sums of frame durations

// Wait{0.5f} begun at time 10 in frame 100 gives resumeAt 10.5 and readyFrame 101. A later frame
// at 10.4999995 already passes thanks to the slack. The frame test keeps a zero wait from ending
// in its own frame.
bool WaitOver(const Clock& clock, const Routine::promise_type& p) {
    return clock.frameCount() >= p.readyFrame && clock.time() + kTimeSlack >= p.resumeAt;
}
}  // namespace

Scheduler::~Scheduler() {
    for (auto& r : running_)
        if (r.handle) r.handle.destroy();
}

void Scheduler::Start(Component& owner, Routine routine, std::string_view name) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    // Must precede the first resume, since Wait and NextFrame read the clock through the promise.
    handle.promise().clock = clock_;
    running_.push_back(Running{handle, &owner, owner.life(), std::string(name)});
    if (!owner.gameObject().activeInHierarchy()) {
        // The body has not run, as routines begin suspended; the next Sweep destroys the frame.
        running_.back().cancelled = true;  // a routine cannot start on an inactive object
        return;
    }
    Step(running_.size() - 1);
}

bool Scheduler::Step(std::size_t index) {
    Routine::Handle handle = running_[index].handle;
    handle.resume();  // may start routines (running_ grows) or cancel this one
    // Looked up only after the resume, because a routine started inside it may have moved the
    // storage of running_.
    Running& r = running_[index];
    if (handle.promise().error) {
        if (r.ownerLife->alive) ReportFailure(*r.owner, r.name, handle.promise().error);
        r.cancelled = true;
    }
    if (handle.done()) r.cancelled = true;
    return !r.cancelled;
}

// Only flags: a routine may stop itself, and its frame must not be destroyed while it is
// executing.
void Scheduler::StopAll(const Component& owner) {
    for (auto& r : running_)
        if (r.owner == &owner) r.cancelled = true;
}

void Scheduler::StopAllOn(const GameObject& object) {
    for (auto& r : running_)
        if (r.ownerLife->alive && &r.owner->gameObject() == &object) r.cancelled = true;
}

bool Scheduler::AnyResumingNextFrame() const {
    return std::any_of(running_.begin(), running_.end(), [](const Running& r) {
        return !r.cancelled && r.ownerLife->alive && !r.handle.done() && r.handle.promise().resumeAt == 0;
    });
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& r) {
        return !r.cancelled && r.ownerLife->alive;
    }));
}

void Scheduler::Invoke(Component& target, std::string_view operation, float delaySeconds) {
    const TypeInfo* type = target.type();
    // Checked now so that a wrong name is reported at the request, and so that Tick can use the
    // lookup's result directly.
    if (!type || !type->FindMethod(operation)) {
        Log::Error("{}: {} has no operation \"{}\" to call later", target.gameObject().path(), target.typeName(),
                   operation);
        return;
    }
    delayed_.push_back(Delayed{&target, target.life(), std::string(operation), clock_->time() + delaySeconds});
}

void Scheduler::CancelInvoke(const Component& target, std::string_view operation) {
    for (auto& d : delayed_)
        if (d.target == &target && (operation.empty() || d.operation == operation)) d.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& target, std::string_view operation) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return !d.cancelled && d.targetLife->alive && d.target == &target &&
               (operation.empty() || d.operation == operation);
    });
}

void Scheduler::Tick() {
    const std::size_t routineCount = running_.size();  // routines started during the tick wait a frame
    for (std::size_t i = 0; i < routineCount; ++i) {
        Running& r = running_[i];
        if (r.cancelled || !r.ownerLife->alive) {
            r.cancelled = true;
            continue;
        }
        // Held rather than cancelled; DestroyNow stops these routines when the object goes.
        if (r.owner->gameObject().destroyPending()) continue;
        if (WaitOver(*clock_, r.handle.promise())) Step(i);
    }
    // Calls added by the calls below lie past this count and wait for the next tick, even with no
    // delay.
    const std::size_t delayedCount = delayed_.size();
    for (std::size_t i = 0; i < delayedCount; ++i) {
        if (delayed_[i].cancelled || !delayed_[i].targetLife->alive) {
            delayed_[i].cancelled = true;
            continue;
        }
        if (clock_->time() + kTimeSlack < delayed_[i].dueTime) continue;
        delayed_[i].cancelled = true;  // fires once
        Component* target = delayed_[i].target;
        // Moved, not copied (a fired call is never matched again): the call may add delayed calls.
        const std::string operation = std::move(delayed_[i].operation);
        const MethodInfo* method = target->type()->FindMethod(operation);
        Guarded(*target, operation, [&] { method->call(*target, {}); });
    }
    Sweep();
}

void Scheduler::Sweep() {
    for (auto& r : running_)
        if (r.cancelled && r.handle) {
            // The emptied handle is what marks the entry for removal below.
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(running_, [](const Running& r) { return !r.handle; });
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

}  // namespace engine
