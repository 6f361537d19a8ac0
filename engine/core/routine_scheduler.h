#pragma once
// Runs routines: resumes each when what it waits for has come, and drops those whose owner stopped them.
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class Log;
struct Time;

class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; it then belongs to the owner.
    RoutineId start(Handle owner, int& ownerCount, std::string_view key, Routine routine);
    void stop(RoutineId id);
    void stop(Handle owner, std::string_view key);
    void stopAll(Handle owner);
    void stopPrefixed(Handle owner, std::string_view keyPrefix);
    bool running(Handle owner, std::string_view key) const;

    // Called once per frame after the per-frame hooks, and after each fixed step.
    void resumeFrame();
    void resumeFixedStep();

    std::size_t size() const { return entries_.size() - dead_; }

private:
    struct Entry {
        RoutineId id = 0;
        Routine::Handle handle;
        Handle owner;
        int* ownerCount = nullptr;
        std::string key;
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;
        std::int64_t sinceFrame = 0;
        std::int64_t sinceFixedStep = 0;
        std::function<bool()> condition;
        RoutineId child = 0;
        RoutineId parent = 0;
        bool dead = false;
        bool resuming = false;
    };

    RoutineId adopt(Handle owner, int* ownerCount, std::string key, Routine::Handle handle, RoutineId parent);
    void resume(std::size_t index);
    void afterResume(std::size_t index);
    bool ready(const Entry& e, bool fixedStep) const;
    void kill(Entry& e);
    Entry* byId(RoutineId id);
    void compact();

    const Time& time_;
    Log& log_;
    std::vector<Entry> entries_;
    std::size_t dead_ = 0;
    RoutineId lastId_ = 0;
    int passDepth_ = 0;
};

}  // namespace quarn
