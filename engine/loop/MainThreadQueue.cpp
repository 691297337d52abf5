/*
 * Hands closures from posting threads to the draining thread through two vectors. The mutex guards
 * the queue and the closed flag, and is released before a closure runs, so running work may itself
 * post.
 */
#include "engine/loop/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {

bool MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(work));
    return true;
}

void MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and, since the running list was cleared last time, leaves
        // the queue empty but with storage to reuse.
        running_.swap(queue_);
    }
    for (auto& work : running_) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("work handed to the main thread failed: {}", e.what());
        } catch (...) {
            Log::Error("work handed to the main thread failed: unknown error");
        }
    }
    running_.clear();
}

std::size_t MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queue_);
    }
    // Destroyed outside the lock: a dropped closure's captures may post or lock in turn.
    return dropped.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
