#include "engine/core/routine_scheduler.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>

namespace quarn {

namespace {
// Game and real time are sums of frame times; this absorbs the rounding of those sums.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (!e.dead && e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::start(Handle owner, int& ownerCount, std::string_view key, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    RoutineId id = adopt(owner, &ownerCount, std::string(key), handle, 0);
    resume(entries_.size() - 1);
    return id;
}

RoutineId RoutineScheduler::adopt(Handle owner, int* ownerCount, std::string key, Routine::Handle handle,
                                  RoutineId parent) {
    Entry e;
    e.id = ++lastId_;
    e.handle = handle;
    e.owner = owner;
    e.ownerCount = ownerCount;
    e.key = std::move(key);
    e.parent = parent;
    entries_.push_back(std::move(e));
    ++*ownerCount;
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
    if (e.dead) {  // stopped from inside its own step
        e.handle.destroy();
        e.handle = {};
        return;
    }
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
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
    WaitRequest request = std::move(promise.request);
    promise.request = {};
    e.wait = request.kind;
    e.sinceFrame = time_.frameCount;
    e.sinceFixedStep = time_.fixedStepCount;
    e.condition = std::move(request.condition);
    if (request.kind == WaitKind::GameSeconds) e.wakeAt = time_.time + request.seconds;
    if (request.kind == WaitKind::RealSeconds) e.wakeAt = time_.realtimeSinceStartup + request.seconds;
    if (request.kind == WaitKind::Routine) {
        Routine::Handle child = std::exchange(promise.child, {});
        RoutineId childId = adopt(e.owner, e.ownerCount, e.key, child, e.id);
        entries_[index].child = childId;  // adopt may have moved the entries
        resume(entries_.size() - 1);
    }
}

bool RoutineScheduler::ready(const Entry& e, bool fixedStep) const {
    if (fixedStep) return e.wait == WaitKind::FixedStep && time_.fixedStepCount > e.sinceFixedStep;
    const bool laterFrame = time_.frameCount > e.sinceFrame;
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

void RoutineScheduler::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    ++dead_;
    --*e.ownerCount;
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

void RoutineScheduler::stop(Handle owner, std::string_view key) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.dead && e.parent == 0 && e.owner == owner && e.key == key) kill(entries_[i]);
    }
}

void RoutineScheduler::stopAll(Handle owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].owner == owner) kill(entries_[i]);
}

void RoutineScheduler::stopPrefixed(Handle owner, std::string_view keyPrefix) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.dead && e.parent == 0 && e.owner == owner && e.key.starts_with(keyPrefix)) kill(entries_[i]);
    }
}

bool RoutineScheduler::running(Handle owner, std::string_view key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.dead && e.parent == 0 && e.owner == owner && e.key == key; });
}

void RoutineScheduler::resumeFrame() {
    ++passDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (!e.dead && !e.resuming && ready(e, false)) resume(i);
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

void RoutineScheduler::resumeFixedStep() {
    ++passDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (!e.dead && !e.resuming && ready(e, true)) resume(i);
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

void RoutineScheduler::compact() {
    if (dead_ == 0 || dead_ * 4 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    dead_ = 0;
}

}  // namespace quarn
