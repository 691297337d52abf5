#pragma once
// Runs routines and delayed calls by name on the scene's clock. Owned by the scene; ticked once a
// frame, after Update.
#include "engine/scene/Routine.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(&clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Registers the routine and runs its first step at once.
    void Start(Component& owner, Routine routine, std::string_view name);
    void StopAll(const Component& owner);
    void StopAllOn(const GameObject& object);
    std::size_t runningCount() const;
    // A routine waits only for the next frame: it animates something frame by frame.
    bool AnyResumingNextFrame() const;

    void Invoke(Component& target, std::string_view operation, float delaySeconds);
    void CancelInvoke(const Component& target, std::string_view operation);  // "" cancels all
    bool IsInvoking(const Component& target, std::string_view operation) const;

    // Resumes the routines whose waits have ended and makes the delayed calls that are due.
    void Tick();

private:
    struct Running {
        Routine::Handle handle;
        Component* owner;
        Life ownerLife;
        std::string name;
        bool cancelled = false;
    };
    struct Delayed {
        Component* target;
        Life targetLife;
        std::string operation;
        double dueTime;
        bool cancelled = false;
    };
    // Runs one step; returns false when the routine is over (finished, failed or cancelled).
    bool Step(std::size_t index);
    void Sweep();

    const Clock* clock_;
    std::vector<Running> running_;
    std::vector<Delayed> delayed_;
};

}  // namespace engine
