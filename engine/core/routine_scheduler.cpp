#include "engine/core/routine_scheduler.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>

namespace quarn {

namespace {
// Game and real time are sums of frame times; this absorbs the rounding of those sums.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.handle) s.handle.destroy();
}

int RoutineScheduler::slotOf(RoutineId id) const {
    const auto index = static_cast<std::size_t>(id & 0xffffffffu);
    if (index >= slots_.size()) return kNone;
    const Slot& s = slots_[index];
    return s.live && s.generation == static_cast<std::uint32_t>(id >> 32) ? static_cast<int>(index) : kNone;
}

RoutineId RoutineScheduler::start(Component& owner, std::string_view key, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    const int slot = adopt(owner, key, handle, kNone);
    const RoutineId id = (std::uint64_t(slots_[slot].generation) << 32) | std::uint32_t(slot);
    resume(slots_[slot].waiter);
    return id;
}

int RoutineScheduler::adopt(Component& owner, std::string_view key, Routine::Handle handle, int parent) {
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.handle = handle;
    s.key.assign(key);
    s.owner = &owner;
    s.parent = parent;
    s.child = kNone;
    s.live = true;
    s.waiter = static_cast<int>(waiters_.size());
    s.previousOfOwner = kNone;
    s.nextOfOwner = owner.firstRoutine_;
    if (owner.firstRoutine_ != kNone) slots_[owner.firstRoutine_].previousOfOwner = slot;
    owner.firstRoutine_ = slot;
    waiters_.push_back({handle, 0, time_.frameCount, slot, WaitKind::None});
    ++live_;
    return slot;
}

void RoutineScheduler::resume(int waiter) {
    Routine::Handle handle = waiters_[waiter].handle;
    ++depth_;
    handle.resume();
    --depth_;
    afterResume(waiter);
    if (depth_ == 0) settle();
}

void RoutineScheduler::afterResume(int waiter) {
    Waiter& w = waiters_[waiter];
    if (!w.handle) return;  // stopped from inside its own step
    auto& promise = w.handle.promise();
    if (promise.error) return fail(w.slot);
    if (w.handle.done()) return kill(w.slot);
    const WaitRequest request = promise.request;
    setKind(w, request.kind);
    switch (request.kind) {
        case WaitKind::GameSeconds: w.wakeAt = time_.time + request.seconds; break;
        case WaitKind::RealSeconds: w.wakeAt = time_.realtimeSinceStartup + request.seconds; break;
        case WaitKind::Until: slots_[w.slot].condition = std::move(*promise.condition); break;
        default: break;
    }
    w.since = request.kind == WaitKind::FixedStep ? time_.fixedStepCount : time_.frameCount;
    if (request.kind == WaitKind::Routine) {
        const int parent = w.slot;
        const int child = adopt(*slots_[parent].owner, slots_[parent].key, std::exchange(promise.child, {}), parent);
        slots_[parent].child = child;
        resume(slots_[child].waiter);
    }
}

// The walk's shortcut for a routine that waits again as it did (a frame, or game seconds), which is
// what most do; anything else goes the long way through afterResume.
inline bool RoutineScheduler::waitsAgainAsBefore(Waiter& w) const {
    if (!w.handle || w.handle.done()) return false;
    const auto& promise = w.handle.promise();
    const WaitRequest& request = promise.request;
    if (promise.error || request.kind != w.kind) return false;
    if (request.kind == WaitKind::GameSeconds) {
        w.wakeAt = time_.time + request.seconds;
    } else if (request.kind != WaitKind::Frame) {
        return false;
    }
    w.since = time_.frameCount;
    return true;
}

void RoutineScheduler::fail(int slot) {
    Routine::Handle handle = slots_[slot].handle;
    try {
        std::rethrow_exception(std::exchange(handle.promise().error, nullptr));
    } catch (const std::exception& ex) {
        log_.error("routine '{}' failed: {}", slots_[slot].key, ex.what());
    } catch (...) {
        log_.error("routine '{}' failed", slots_[slot].key);
    }
    kill(slot);
}

bool RoutineScheduler::ready(const Waiter& w, bool fixedStep) const {
    if (fixedStep) return w.kind == WaitKind::FixedStep && time_.fixedStepCount > w.since;
    const bool laterFrame = time_.frameCount > w.since;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::Frame: return laterFrame;
        case WaitKind::GameSeconds: return laterFrame && time_.time + kTimeTolerance >= w.wakeAt;
        case WaitKind::RealSeconds: return laterFrame && time_.realtimeSinceStartup + kTimeTolerance >= w.wakeAt;
        case WaitKind::Until: return laterFrame && slots_[w.slot].condition();
        case WaitKind::FixedStep:
        case WaitKind::Routine: return false;  // a parent is woken by its child's end
    }
    return false;
}

void RoutineScheduler::setKind(Waiter& w, WaitKind kind) {
    fixedStepWaiters_ -= w.kind == WaitKind::FixedStep;
    fixedStepWaiters_ += kind == WaitKind::FixedStep;
    w.kind = kind;
}

void RoutineScheduler::unlinkFromOwner(Slot& s) {
    if (s.previousOfOwner != kNone) {
        slots_[s.previousOfOwner].nextOfOwner = s.nextOfOwner;
    } else {
        s.owner->firstRoutine_ = s.nextOfOwner;
    }
    if (s.nextOfOwner != kNone) slots_[s.nextOfOwner].previousOfOwner = s.previousOfOwner;
    s.previousOfOwner = s.nextOfOwner = kNone;
}

// Stops a routine and the child it awaits; a parent awaiting it goes on at the next frame's walk.
void RoutineScheduler::kill(int slot) {
    Slot& s = slots_[slot];
    if (!s.live) return;
    s.live = false;
    --live_;
    unlinkFromOwner(s);
    Waiter& w = waiters_[s.waiter];
    setKind(w, WaitKind::None);
    w.handle = {};
    ++stoppedWaiters_;
    s.condition = nullptr;
    const int child = s.child, parent = s.parent;
    if (parent != kNone && slots_[parent].live && slots_[parent].child == slot) {
        slots_[parent].child = kNone;
        Waiter& above = waiters_[slots_[parent].waiter];
        setKind(above, WaitKind::None);
        above.since = -1;
    }
    if (child != kNone) kill(child);
    // A running routine's frame, or one its caller may still be inside, goes once none runs.
    if (depth_ > 0) {
        graveyard_.push_back(slot);
    } else {
        release(slot);
    }
}

void RoutineScheduler::release(int slot) {
    Slot& s = slots_[slot];
    Routine::Handle handle = std::exchange(s.handle, {});
    s.key.clear();
    s.owner = nullptr;
    s.waiter = s.parent = s.child = kNone;
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(slot);
    if (handle) handle.destroy();  // last: the frame's destructors may start or stop routines
}

void RoutineScheduler::stop(RoutineId id) {
    if (const int slot = slotOf(id); slot != kNone) kill(slot);
}

void RoutineScheduler::stop(const Component& owner, std::string_view key) {
    stopMatching(owner, [key](const std::string& k) { return k == key; });
}

void RoutineScheduler::stopPrefixed(const Component& owner, std::string_view keyPrefix) {
    stopMatching(owner, [keyPrefix](const std::string& k) { return k.starts_with(keyPrefix); });
}

// Frames are released only after the walk of the owner's list, so no destructor changes it meanwhile.
// A child is listed before its parent (lists grow at the front), so stopping a parent never removes
// the entry the walk goes to next.
template <class Matches>
void RoutineScheduler::stopMatching(const Component& owner, Matches&& matches) {
    ++depth_;
    for (int i = owner.firstRoutine_; i != kNone;) {
        const int next = slots_[i].nextOfOwner;
        if (slots_[i].parent == kNone && matches(slots_[i].key)) kill(i);
        i = next;
    }
    --depth_;
    if (depth_ == 0) settle();
}

void RoutineScheduler::stopAll(Component& owner) {
    while (owner.firstRoutine_ != kNone) kill(owner.firstRoutine_);
}

bool RoutineScheduler::running(const Component& owner, std::string_view key) const {
    for (int i = owner.firstRoutine_; i != kNone; i = slots_[i].nextOfOwner)
        if (slots_[i].parent == kNone && slots_[i].key == key) return true;
    return false;
}

void RoutineScheduler::walk(bool fixedStep) {
    ++depth_;
    const std::size_t count = waiters_.size();  // routines started during the walk wait for the next
    const double soon = time_.time + kTimeTolerance;
    for (std::size_t i = 0; i < count; ++i) {
        const Waiter& w = waiters_[i];
        if (!w.handle) continue;
        // The commonest waits, a frame and game seconds, are decided here without a call.
        if (!fixedStep && w.kind == WaitKind::Frame) {
            if (w.since >= time_.frameCount) continue;
        } else if (!fixedStep && w.kind == WaitKind::GameSeconds) {
            if (w.since >= time_.frameCount || soon < w.wakeAt) continue;
        } else if (!ready(w, fixedStep)) {
            continue;
        }
        Routine::Handle handle = w.handle;
        handle.resume();
        if (!waitsAgainAsBefore(waiters_[i])) afterResume(static_cast<int>(i));
    }
    --depth_;
    if (depth_ == 0) settle();
}

void RoutineScheduler::resumeFrame() { walk(false); }
void RoutineScheduler::resumeFixedStep() {
    if (fixedStepWaiters_ > 0) walk(true);
}

// Once no routine runs: frees what was stopped meanwhile and closes the holes in the walk's table.
void RoutineScheduler::settle() {
    while (!graveyard_.empty()) {
        const int slot = graveyard_.back();
        graveyard_.pop_back();
        release(slot);
    }
    if (stoppedWaiters_ == 0 || stoppedWaiters_ * 4 < waiters_.size()) return;
    std::size_t out = 0;
    for (const Waiter& w : waiters_) {
        if (!w.handle) continue;
        slots_[w.slot].waiter = static_cast<int>(out);
        waiters_[out++] = w;
    }
    waiters_.resize(out);
    stoppedWaiters_ = 0;
}

}  // namespace quarn
