#pragma once
// Base of all game code: a component attached to a scene object, called by the world at fixed points.
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quarn {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct Time;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return running_; }

    // --- Hooks. The world calls each per-frame hook only while a component overrides it. ---
    // Once, the first time the object is active in the hierarchy (or the component is added to one).
    virtual void awake() {}
    // Each time the component becomes active and enabled; right after awake the first time.
    virtual void onEnable() {}
    // Once, before the first per-frame or fixed-step hook, in the pass after the component was enabled.
    virtual void start() {}
    // Every frame, after the fixed steps.
    virtual void update() { unlistHook(kUpdateHook); }
    // Every fixed step, before the physics step.
    virtual void fixedUpdate() { unlistHook(kFixedUpdateHook); }
    // Every frame, after the routines.
    virtual void lateUpdate() { unlistHook(kLateUpdateHook); }
    // Each time the component stops being active and enabled.
    virtual void onDisable() {}
    // When the object or component is destroyed at the end of the frame (only if awake ran).
    virtual void onDestroy() {}
    // When the application quits, before anything is destroyed.
    virtual void onApplicationQuit() {}
    // Trigger contacts (either collider a trigger) and solid collisions, after each physics step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

    // --- Routines, owned by this component; they stop when the object is deactivated or destroyed. ---
    RoutineId startRoutine(Routine routine);
    // Stops the running routine with this key, then starts the new one under it.
    RoutineId restartRoutine(std::string_view key, Routine routine);
    void stopRoutine(std::string_view key);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view key) const;

    // Delayed and repeating calls in game time, cancelled by key.
    void invoke(std::string_view key, double delay, std::function<void()> call);
    void invokeRepeating(std::string_view key, double delay, double interval, std::function<void()> call);
    void cancelInvoke(std::string_view key);
    void cancelInvokes();
    bool isInvoking(std::string_view key) const;

    // The registered type name (empty for unregistered types).
    virtual std::string_view typeName() const;

    static constexpr unsigned kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;

private:
    void unlistHook(unsigned hook);

    friend class World;
    friend class GameObject;
    friend class HookList;
    friend class RoutineScheduler;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;  // active and enabled, onEnable delivered
    bool started_ = false;
    bool destroying_ = false;
    unsigned unusedHooks_ = 0;
    int hookSlots_[3] = {-1, -1, -1};
    int firstRoutine_ = -1;  // the scheduler's list of this component's routines
};

}  // namespace quarn
