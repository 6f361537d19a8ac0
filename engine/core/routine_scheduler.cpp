#include "engine/core/routine_scheduler.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <algorithm>

namespace quarn {

namespace {
// Game and real time are sums of frame times; this absorbs the rounding of those sums.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

Component* RoutineScheduler::ownerOf(const Entry& e) const {
    return static_cast<Component*>(world_.resolve(e.owner));
}

bool RoutineScheduler::valid(const Entry& e) const { return !e.dead && world_.routineEpochMatches(e.owner, e.epoch); }

RoutineId RoutineScheduler::start(Component& owner, std::string_view key, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    RoutineId id = adopt(owner, std::string(key), handle, 0);
    resume(entries_.size() - 1);
    return id;
}

RoutineId RoutineScheduler::adopt(Component& owner, std::string key, Routine::Handle handle, RoutineId parent) {
    Entry e;
    e.id = ++lastId_;
    e.handle = handle;
    e.owner = owner.handle();
    e.epoch = world_.routineEpoch(owner.handle());
    e.key = std::move(key);
    e.parent = parent;
    entries_.push_back(std::move(e));
    ++owner.routineCount_;
    return lastId_;
}

void RoutineScheduler::resume(std::size_t index) {
    Routine::Handle handle = entries_[index].handle;
    entries_[index].resuming = true;
    ++passDepth_;
    handle.resume();
    --passDepth_;
    afterResume(index);
}

void RoutineScheduler::afterResume(std::size_t index) {
    Entry& e = entries_[index];
    e.resuming = false;
    if (!valid(e)) {  // stopped from inside its own step
        kill(e);
        return;
    }
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(std::exchange(promise.error, nullptr));
        } catch (const std::exception& ex) {
            log_.error("routine '{}' failed: {}", e.key, ex.what());
        } catch (...) {
            log_.error("routine '{}' failed", e.key);
        }
        kill(e);
        return;
    }
    if (e.handle.done()) {
        kill(e);
        return;
    }
    const WaitRequest request = promise.request;
    setWait(e, request.kind);
    switch (request.kind) {
        case WaitKind::GameSeconds: e.wakeAt = time_.time + request.seconds; break;
        case WaitKind::RealSeconds: e.wakeAt = time_.realtimeSinceStartup + request.seconds; break;
        case WaitKind::Until: e.condition = std::move(promise.condition); break;
        default: break;
    }
    e.since = request.kind == WaitKind::FixedStep ? time_.fixedStepCount : time_.frameCount;
    if (request.kind == WaitKind::Routine) {
        Routine::Handle child = std::exchange(promise.child, {});
        Component* owner = ownerOf(e);
        RoutineId childId = adopt(*owner, e.key, child, e.id);
        entries_[index].child = childId;  // adopt may have moved the entries
        resume(entries_.size() - 1);
    }
}

bool RoutineScheduler::ready(const Entry& e, bool fixedStep) const {
    if (fixedStep) return e.wait == WaitKind::FixedStep && time_.fixedStepCount > e.since;
    const bool laterFrame = time_.frameCount > e.since;
    switch (e.wait) {
        case WaitKind::None:
        case WaitKind::Frame: return laterFrame;
        case WaitKind::GameSeconds: return laterFrame && time_.time + kTimeTolerance >= e.wakeAt;
        case WaitKind::RealSeconds: return laterFrame && time_.realtimeSinceStartup + kTimeTolerance >= e.wakeAt;
        case WaitKind::Until: return laterFrame && e.condition();
        case WaitKind::FixedStep: return false;
        case WaitKind::Routine: {
            auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& c) { return c.id == e.child; });
            return it == entries_.end() || it->dead;
        }
    }
    return false;
}

void RoutineScheduler::setWait(Entry& e, WaitKind wait) {
    fixedStepWaiters_ -= e.wait == WaitKind::FixedStep;
    fixedStepWaiters_ += wait == WaitKind::FixedStep;
    e.wait = wait;
}

void RoutineScheduler::kill(Entry& e) {
    if (e.dead) return;
    setWait(e, WaitKind::None);
    if (world_.routineEpochMatches(e.owner, e.epoch)) --ownerOf(e)->routineCount_;
    e.dead = true;
    ++dead_;
    e.condition = nullptr;
    if (!e.resuming) {
        e.handle.destroy();
        e.handle = {};
    }
    if (e.child)
        if (Entry* child = byId(e.child)) kill(*child);
}

RoutineScheduler::Entry* RoutineScheduler::byId(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

void RoutineScheduler::stop(RoutineId id) {
    if (Entry* e = byId(id)) kill(*e);
}

void RoutineScheduler::stop(const Component& owner, std::string_view key) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.parent == 0 && e.owner == owner.handle() && e.key == key && valid(e)) kill(entries_[i]);
    }
}

void RoutineScheduler::stopPrefixed(const Component& owner, std::string_view keyPrefix) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.parent == 0 && e.owner == owner.handle() && e.key.starts_with(keyPrefix) && valid(e))
            kill(entries_[i]);
    }
}

bool RoutineScheduler::running(const Component& owner, std::string_view key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.parent == 0 && e.owner == owner.handle() && e.key == key && valid(e);
    });
}

std::size_t RoutineScheduler::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return valid(e); }));
}

void RoutineScheduler::walk(bool fixedStep) {
    ++passDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.resuming) continue;
        if (!valid(e)) {
            kill(e);
            continue;
        }
        if (ready(e, fixedStep)) resume(i);
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

void RoutineScheduler::resumeFrame() { walk(false); }
void RoutineScheduler::resumeFixedStep() {
    if (fixedStepWaiters_ > 0) walk(true);
}

void RoutineScheduler::compact() {
    if (dead_ == 0 || dead_ * 4 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    dead_ = 0;
}

}  // namespace quarn
