#pragma once
// Steps the components of one kind once a frame, in one phase of the frame.
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/Guard.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// The components a per-frame phase visits. Components may be added or removed while a pass runs
// (an animation event can create or destroy objects): removals leave a hole that the pass skips.
template <class T>
class ComponentList {
public:
    void Add(T* item) { items_.push_back(item); }

    void Remove(T* item) {
        const auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        if (passes_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }

    // Visits every item, including those added during the pass.
    template <class F>
    void ForEach(F&& visit) {
        ++passes_;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (T* item = items_[i]) visit(*item);
        if (--passes_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

    std::size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    int passes_ = 0;
    bool holes_ = false;
};

// Each frame, in `phase`, steps every added component that is active and enabled by the frame's
// duration. A step that throws is reported as a failure to `doing` and the others still run.
template <class T>
class PhaseTicker : public Service {
public:
    using Step = void (T::*)(float deltaTime);

    PhaseTicker(Engine& engine, Phase phase, std::string_view doing, Step step) : doing_(doing), step_(step) {
        engine.AddPhaseHook(phase, [this] { Tick(); });
    }

    void Add(T* item) { items_.Add(item); }
    void Remove(T* item) { items_.Remove(item); }

private:
    void Tick() {
        const float dt = Time::deltaTime();
        items_.ForEach([this, dt](T& item) {
            if (item.isActiveAndEnabled()) Guarded(item, doing_, [&] { (item.*step_)(dt); });
        });
    }

    ComponentList<T> items_;
    std::string_view doing_;
    Step step_;
};

}  // namespace engine
