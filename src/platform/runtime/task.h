#pragma once
// Delayed tasks: C++20 coroutines waiting in game time.
//   Task Foo::Blink() { co_await wait(2.0f); ... }
// A task belongs to the behaviour that started it and ends when that
// behaviour's object is deactivated or destroyed. Parameters are taken by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace hunt {

class Scheduler;

/// Identifies a started task; stays safe to use after the task ended.
struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Task {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint64_t id = 0;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Task() {
        if (m_handle) m_handle.destroy();  // never started
    }
    /// Hands the coroutine to the scheduler.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Task(Handle h) : m_handle(h) {}
    Handle m_handle;
};

/// co_await wait(s): resume after s seconds of game time; s <= 0 resumes on the next frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(float seconds) { return {seconds}; }
/// co_await nextFrame(): resume on the next frame.
inline WaitSeconds nextFrame() { return {0.0f}; }

/// co_await waitFor(other): resume once the other task has ended.
struct WaitTask {
    TaskHandle other;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitTask waitFor(TaskHandle other) { return {other}; }

}  // namespace hunt
