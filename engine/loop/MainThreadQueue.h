#pragma once
// Work handed over from other threads: any thread may post, the frame loop runs it on the main
// thread (after input, before Start and Update), in the order each thread posted it.
//
// At shutdown the engine closes the queue before its scene and its store go: work still queued
// then is dropped unrun, and later posts are refused. Work only changes game state (and writes
// the store) when it runs on the main thread, so a dropped report has committed nothing, and
// every report that did run had its writes committed before the store closes.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // False, and the work is dropped, once the queue is closed.
    bool Post(std::function<void()> work);
    // Runs everything posted so far; work posted while draining waits for the next frame.
    void Drain();
    // Drops what is queued and refuses what comes later; returns how many were dropped.
    std::size_t Close();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    bool closed_ = false;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
