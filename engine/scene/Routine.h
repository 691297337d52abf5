#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine's scheduler.
//   engine::Routine Blink() { for (;;) { Toggle(); co_await engine::Wait{0.5f}; } }
//   StartRoutine(Blink(), "Blink");   // the first step runs inside this call
// A routine ends when it returns, when its owner's object is deactivated or destroyed, or when
// a step throws (the error is logged with the owner's names).
#include "engine/core/Clock.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace engine {

// Coroutine frames of routines, reused: a routine that ends and one that starts in its place (a
// cycle that re-arms itself) cost no heap allocation once the first has run. Per thread.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

class Routine {
public:
    struct promise_type {
        const Clock* clock = nullptr;    // the owning scene's clock, set before the first step
        double resumeAt = 0;             // game time at which the pending wait ends
        unsigned long long readyFrame = 0;  // a wait never ends before this frame
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Resumes at the first frame on which at least `seconds` of game time have passed.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().resumeAt = h.promise().clock->time() + seconds;
        h.promise().readyFrame = h.promise().clock->frameCount() + 1;
    }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().resumeAt = 0;
        h.promise().readyFrame = h.promise().clock->frameCount() + 1;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
