/*
 * Carries a component's requests to its world: switching it on or off, and starting or stopping
 * its routines. Delayed and repeating calls are small coroutines run as routines under a prefixed
 * key, so they share the scheduler and the stopping rules of other routines.
 */
#include "engine/core/component.h"

#include "engine/core/component_types.h"
#include "engine/core/world.h"

#include <typeindex>

namespace quarn {

// Needs an attached component: owner_ is followed without a check.
Transform& Component::transform() const { return owner_->transform(); }
Time& Component::time() const { return world().time(); }

// The default per-frame hooks call this with their own bit, so an override that calls the base
// version also reports its hook as unused.
void Component::unlistHook(unsigned hook) { world().unlistHook(*this, hook); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Reported even when the object is inactive; enabling or disabling through the world below
    // happens only on an active one.
    if (owner_) world().componentChanged(*this);
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled)
        world().enableComponent(*this);
    else
        world().disableComponent(*this);
}

// Looks up the object's dynamic type. The view points at the name inside the registry's
// descriptor, and a descriptor not yet named also gives an empty view.
std::string_view Component::typeName() const {
    const ComponentDescriptor* type = Reflection::global().find(*this);
    return type ? std::string_view(type->name) : std::string_view();
}

RoutineId Component::startRoutine(Routine routine) { return restartRoutine({}, std::move(routine)); }

RoutineId Component::restartRoutine(std::string_view key, Routine routine) {
    // The old routine stops even if the new one is then refused with 0. An empty key, as
    // startRoutine passes, stops nothing.
    if (!key.empty()) stopRoutine(key);
    // A routine needs a live, active owner: on an inactive object it never starts.
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return 0;
    return world().routines().start(*this, key, std::move(routine));
}

void Component::stopRoutine(std::string_view key) {
    // firstRoutine_ begins at -1, no routines; the check skips the scheduler then and spares an
    // unattached component the call to its world.
    if (firstRoutine_ >= 0) world().routines().stop(*this, key);
}

void Component::stopRoutine(RoutineId id) {
    if (firstRoutine_ >= 0) world().routines().stop(id);
}

void Component::stopAllRoutines() {
    if (firstRoutine_ >= 0) world().routines().stopAll(*this);
}

bool Component::isRoutineRunning(std::string_view key) const {
    return firstRoutine_ >= 0 && world().routines().running(*this, key);
}

namespace {
constexpr std::string_view kInvokePrefix = "invoke:";

// Key "reload" becomes "invoke:reload", so an invoke and a plain routine can share a name without
// stopping each other.
std::string invokeKey(std::string_view key) { return std::string(kInvokePrefix) + std::string(key); }

// Both parameters are taken by value because the coroutine frame must own them across the wait.
Routine delayedCall(double delay, std::function<void()> call) {
    co_await waitSeconds(delay);
    call();
}

Routine repeatingCall(double delay, double interval, std::function<void()> call) {
    co_await waitSeconds(delay);
    // Never ends by itself: delay 2 and interval 0.5 wait 2 seconds, call, then wait 0.5 after
    // each call until stopped.
    for (;;) {
        call();
        co_await waitSeconds(interval);
    }
}
}  // namespace

void Component::invoke(std::string_view key, double delay, std::function<void()> call) {
    // A refused call is dropped without notice, since nothing is returned.
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
    world().routines().start(*this, invokeKey(key), delayedCall(delay, std::move(call)));
}

void Component::invokeRepeating(std::string_view key, double delay, double interval, std::function<void()> call) {
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
    world().routines().start(*this, invokeKey(key), repeatingCall(delay, interval, std::move(call)));
}

void Component::cancelInvoke(std::string_view key) { stopRoutine(invokeKey(key)); }

void Component::cancelInvokes() {
    // Invokes are the keyed routines with the invoke prefix; plain routines stay.
    if (firstRoutine_ >= 0) world().routines().stopPrefixed(*this, kInvokePrefix);
}

bool Component::isInvoking(std::string_view key) const { return isRoutineRunning(invokeKey(key)); }

}  // namespace quarn
