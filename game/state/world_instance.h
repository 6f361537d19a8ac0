#pragma once
// The `Instance` of a manager, held by each world instead of by its class: reading it answers the
// current world's manager, so worlds side by side (a test, a look-ahead) never share one. It reads
// like a weak reference: empty once its target is destroyed, and empty with no current world.
#include "engine/core/ref.h"
#include "game/state/game_world.h"

#include <typeindex>

namespace quarn::game {

// A world's slot for one manager type, made on first use; nullptr for no world.
RefBase* instanceSlot(World* world, std::type_index type);

template <class T>
class WorldInstance {
public:
    // The manager of the given world.
    T* in(World* world) const {
        RefBase* slot = instanceSlot(world, typeid(T));
        return slot ? static_cast<T*>(resolveHandle(slot->world(), slot->handle())) : nullptr;
    }
    T* get() const { return in(currentWorld()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const WorldInstance& a, const T* b) { return a.get() == b; }

    // A manager becomes the instance of its own world; empty clears the current world's.
    WorldInstance& operator=(T* target) {
        if (!target) {
            reset();
            return *this;
        }
        *instanceSlot(&target->world(), typeid(T)) = Ref<T>(target);
        return *this;
    }
    void reset(World* world = currentWorld()) const {
        if (RefBase* slot = instanceSlot(world, typeid(T))) slot->reset();
    }
};

}  // namespace quarn::game
