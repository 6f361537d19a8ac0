#pragma once
// The one component of a kind that a world's scene holds, kept per world: the one that registered
// at its creation, or else the first found in the scene, then kept until it dies with its scene.
#include "engine/core/world.h"

namespace quarn::game {

template <class T>
class SceneInstance {
public:
    static T* of(World& world) {
        Slot& slot = slotOf(world);
        if (!slot.held) slot.held = world.findObjectOfType<T>();
        return slot.held.get();
    }
    static void set(World& world, T& component) { slotOf(world).held = &component; }

private:
    struct Slot {
        Ref<T> held;
    };
    static Slot& slotOf(World& world) {
        if (Slot* slot = world.service<Slot>()) return *slot;
        return world.addService<Slot>();
    }
};

}  // namespace quarn::game
