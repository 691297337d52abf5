#pragma once
// The components a per-frame phase visits. Components may be added or removed while a pass runs
// (an animation event can create or destroy objects): removals leave a hole that the pass skips.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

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

}  // namespace engine
