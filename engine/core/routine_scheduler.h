#pragma once
// Runs routines: resumes each when what it waits for has come. A routine belongs to a component and
// is listed with its owner, so stopping one by id, by key or all of an owner's costs only what the
// owner has; the frame's walk reads a compact table of waits, one record per routine.
#include "engine/core/routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

class Component;
class Log;
struct Time;

class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; it then belongs to the owner.
    RoutineId start(Component& owner, std::string_view key, Routine routine);
    void stop(RoutineId id);
    void stop(const Component& owner, std::string_view key);
    void stopPrefixed(const Component& owner, std::string_view keyPrefix);
    void stopAll(Component& owner);
    bool running(const Component& owner, std::string_view key) const;

    // Called once per frame after the per-frame hooks, and after each fixed step.
    void resumeFrame();
    void resumeFixedStep();

    // Routines running now.
    std::size_t size() const { return live_; }

private:
    static constexpr int kNone = -1;
    // What the walk reads: one record per routine, in the order they started.
    struct Waiter {
        Routine::Handle handle;  // empty once the routine stopped
        double wakeAt = 0;
        std::int64_t since = 0;  // frame or fixed step count when it began waiting
        int slot = kNone;
        WaitKind kind = WaitKind::None;
    };
    // Everything else about a routine, by the slot its id names.
    struct Slot {
        Routine::Handle handle;
        std::string key;
        std::function<bool()> condition;
        Component* owner = nullptr;  // a component's routines are all stopped before it goes
        std::uint32_t generation = 1;
        int waiter = kNone;
        int parent = kNone, child = kNone;
        int previousOfOwner = kNone, nextOfOwner = kNone;
        bool live = false;
    };

    int adopt(Component& owner, std::string_view key, Routine::Handle handle, int parent);
    void resume(int waiter);
    void afterResume(int waiter);
    bool waitsAgainAsBefore(Waiter& w) const;
    void fail(int slot);
    bool ready(const Waiter& w, bool fixedStep) const;
    void setKind(Waiter& w, WaitKind kind);
    void kill(int slot);
    template <class Matches>
    void stopMatching(const Component& owner, Matches&& matches);
    void unlinkFromOwner(Slot& s);
    void release(int slot);
    void walk(bool fixedStep);
    void settle();
    int slotOf(RoutineId id) const;

    const Time& time_;
    Log& log_;
    std::vector<Waiter> waiters_;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    std::vector<int> graveyard_;  // stopped while a routine ran: released once none runs
    std::size_t live_ = 0;
    std::size_t stoppedWaiters_ = 0;
    std::size_t fixedStepWaiters_ = 0;  // lets the walk after each fixed step be skipped when none wait
    int depth_ = 0;                     // routines running now, nested
};

}  // namespace quarn
