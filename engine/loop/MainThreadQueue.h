#pragma once
// Work handed over from other threads: any thread may post, the frame loop runs it on the main
// thread (after input, before Start and Update).
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far; work posted while draining waits for the next frame.
    void Drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
