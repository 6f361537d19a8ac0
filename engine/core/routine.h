#pragma once
// Routines: coroutines owned by a component, resumed by the world's scheduler between frames.
#include "engine/core/routine_frames.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace quarn {

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, FixedStep, Until, Routine };

// What a suspended routine asked for; the scheduler turns it into an absolute wake-up.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
};

class Routine {
public:
    struct promise_type {
        // Kept small: the scheduler walks every routine's frame each frame.
        WaitRequest request;
        std::function<bool()>* condition = nullptr;  // a condition wait's test, kept in its awaiter
        std::coroutine_handle<promise_type> child;   // a nested routine this one awaits
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return routine_frames::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { routine_frames::release(frame, size); }

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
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
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler, which then owns it.
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the parent resumes once the child has finished.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().request = {WaitKind::Routine, 0};
        parent.promise().child = release();
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// The awaitables a routine may co_await.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    // Field by field: one wide copy of the two fields just written stalls the store buffer.
    void await_suspend(Routine::Handle h) noexcept {
        WaitRequest& to = h.promise().request;
        to.kind = request.kind;
        to.seconds = request.seconds;
    }
    void await_resume() const noexcept {}
};

struct ConditionAwaiter {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().request = {WaitKind::Until, 0};
        h.promise().condition = &condition;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {{WaitKind::Frame, 0}}; }
inline WaitAwaiter nextFixedStep() { return {{WaitKind::FixedStep, 0}}; }
// Game time: stands still while the time scale is 0. A wait of 0 seconds lasts one frame.
inline WaitAwaiter waitSeconds(double seconds) { return {{WaitKind::GameSeconds, seconds}}; }
inline WaitAwaiter waitRealSeconds(double seconds) { return {{WaitKind::RealSeconds, seconds}}; }
// The condition is tested once per frame, from the next frame on.
inline ConditionAwaiter waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }
inline ConditionAwaiter waitWhile(std::function<bool()> condition) {
    return waitUntil([c = std::move(condition)] { return !c(); });
}

using RoutineId = std::uint64_t;

}  // namespace quarn
