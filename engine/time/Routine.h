#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace Engine {

class Component;
class World;

// What a suspended routine waits for before it resumes.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, RealtimeSeconds, Until };
    Kind kind = Kind::NextFrame;
    double resumeAt = 0.0;
    std::uint64_t suspendedFrame = 0;
    std::function<bool()> until;
};

struct RoutineTask;

// A timed routine: a C++20 coroutine that waits with co_await WaitForSeconds(t),
// co_await NextFrame(), co_await WaitUntil(pred) or co_await another Routine.
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    if (auto c = h.promise().continuation) return c;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it to its end inside the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    Handle handle_;
};

// One running routine owned by a component.
struct RoutineTask {
    Ref<Component> owner;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine
    RoutineWait wait;
    bool finished = false;
    bool stopped = false;

    ~RoutineTask() {
        if (root) root.destroy();
    }
};

// A handle to a started routine: it can tell whether it still runs and stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool IsRunning() const;
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    std::weak_ptr<RoutineTask> task_;
};

// Resumes routines once per frame, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void StopAllOf(const Component& owner);
    void ResumeDue();
    std::size_t RunningCount() const { return tasks_.size(); }

    // The routine being resumed right now; awaiters record their wait on it.
    static RoutineTask* CurrentTask();
    World& GetWorld() { return world_; }

private:
    void Run(const std::shared_ptr<RoutineTask>& task);
    bool IsDue(const RoutineTask& task) const;

    World& world_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
};

namespace Detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
}  // namespace Detail

// Waits t seconds of game time (the time scale applies); always until a later frame.
Detail::WaitAwaiter WaitForSeconds(float seconds);
// Waits t seconds of real time.
Detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
Detail::WaitAwaiter NextFrame();
Detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace Engine
