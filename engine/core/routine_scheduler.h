#pragma once
// Runs routines: resumes each when what it waits for has come. A routine belongs to a component:
// stopping all of a component's routines only bumps its routine epoch, so deactivating or destroying
// objects costs nothing here; stale routines are dropped when the scheduler next walks them.
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class Component;
class Log;
class World;
struct Time;

class RoutineScheduler {
public:
    RoutineScheduler(World& world, const Time& time, Log& log) : world_(world), time_(time), log_(log) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; it then belongs to the owner.
    RoutineId start(Component& owner, std::string_view key, Routine routine);
    void stop(RoutineId id);
    void stop(const Component& owner, std::string_view key);
    void stopPrefixed(const Component& owner, std::string_view keyPrefix);
    bool running(const Component& owner, std::string_view key) const;

    // Called once per frame after the per-frame hooks, and after each fixed step.
    void resumeFrame();
    void resumeFixedStep();

    // Routines still alive (after the last walk dropped the stale ones).
    std::size_t size() const;

private:
    struct Entry {
        Routine::Handle handle;
        double wakeAt = 0;
        std::int64_t since = 0;  // frame or fixed step count when it began waiting
        Handle owner;
        std::uint32_t epoch = 0;
        WaitKind wait = WaitKind::None;
        bool dead = false;
        bool resuming = false;
        RoutineId id = 0;
        RoutineId child = 0;
        RoutineId parent = 0;
        std::string key;
        std::function<bool()> condition;
    };

    RoutineId adopt(Component& owner, std::string key, Routine::Handle handle, RoutineId parent);
    void resume(std::size_t index);
    void afterResume(std::size_t index);
    bool ready(const Entry& e, bool fixedStep) const;
    bool valid(const Entry& e) const;
    Component* ownerOf(const Entry& e) const;
    void kill(Entry& e);
    void setWait(Entry& e, WaitKind wait);
    void walk(bool fixedStep);
    Entry* byId(RoutineId id);
    void compact();

    World& world_;
    const Time& time_;
    Log& log_;
    std::vector<Entry> entries_;
    std::size_t dead_ = 0;
    std::size_t fixedStepWaiters_ = 0;  // lets the walk after each fixed step be skipped when none wait
    RoutineId lastId_ = 0;
    int passDepth_ = 0;
};

}  // namespace quarn
