// Reports from many threads reach the main thread through the engine's hand-off while frames run.
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kReportsPerThread = 10000;

TEST(MainThreadHandoff, ReportsFromEightThreadsRunOnceEachInOrderOnTheMainThread) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    const std::thread::id mainThread = std::this_thread::get_id();

    // Written only by the reports themselves, which must run on the main thread.
    std::vector<std::vector<int>> handled(kThreads);
    // Neither this count nor the vectors are locked or atomic: the checks below read them on this
    // thread, where the reports are meant to have run.
    int offMainThread = 0;

    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> reporters;
    for (int t = 0; t < kThreads; ++t) {
        reporters.emplace_back([&, t] {
            ++started;
            while (started < kThreads) std::this_thread::yield();  // all post at once
            for (int i = 0; i < kReportsPerThread; ++i) {
                // t and i are copied because the report may run after the loop has moved on.
                engine.mainThread().Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                    handled[t].push_back(i);
                });
                // True at i = 0, 512, ... 9728, so each thread yields here 20 times.
                if (i % 512 == 0) std::this_thread::yield();  // let frames run between bursts
            }
            // Counted after the thread's last Post has returned, so once the main loop sees 8,
            // nothing more can be queued.
            ++finished;
        });
    }
    int frames = 0;
    while (finished < kThreads) {
        engine.Frame();
        ++frames;
    }
    engine.Frame();  // what the last posts left behind
    // Joined before the first ASSERT, which may return early; destroying a joinable std::thread
    // ends the program.
    for (auto& reporter : reporters) reporter.join();

    EXPECT_GT(frames, 1) << "the reports should arrive over several frames, not in one";
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(engine.mainThread().pending(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        // The size check stops the test before the loop below could index past the end. Order is
        // checked within each thread, not between threads.
        ASSERT_EQ(handled[t].size(), static_cast<std::size_t>(kReportsPerThread)) << "thread " << t;
        for (int i = 0; i < kReportsPerThread; ++i)
            ASSERT_EQ(handled[t][i], i) << "thread " << t << " report " << i << " out of order or repeated";
    }
}

TEST(MainThreadHandoff, AtShutdownQueuedReportsAreDroppedUnrunAndLaterOnesRefused) {
    auto ran = std::make_shared<int>(0);
    // Watches the counter without keeping it alive.
    std::weak_ptr<int> captured = ran;
    {
        engine::HeadlessPlatform platform;
        engine::Engine engine(platform);
        engine.mainThread().Post([ran] { ++*ran; });
        engine.Frame();
        EXPECT_EQ(*ran, 1);
        engine.mainThread().Post([ran] { ++*ran; });  // still queued when the engine goes
    }
    EXPECT_EQ(*ran, 1);

    engine::MainThreadQueue queue;
    EXPECT_TRUE(queue.Post([ran] { ++*ran; }));
    // One report is waiting, so Close returns 1.
    EXPECT_EQ(queue.Close(), 1u);
    EXPECT_FALSE(queue.Post([ran] { ++*ran; }));
    queue.Drain();
    EXPECT_EQ(*ran, 1);
    // Drops the test's own reference while queue still exists, so a copy kept by the closed queue
    // would show here.
    ran.reset();
    EXPECT_TRUE(captured.expired()) << "a dropped report must release what it holds";
}

}  // namespace
