#pragma once
// A manager of which exactly one exists and that any code reaches without a reference: found in the
// loaded scenes, or created on a new scene object, and kept across scene loads.
// A derived class that overrides awake() replaces the registration: it lives and dies with its scene.
// Each world keeps its own instance, and refuses from the moment that world's application quits.
#include "engine/core/component_types.h"
#include "engine/core/world.h"
#include "game/state/game_world.h"
#include "game/state/world_instance.h"

#include <string>
#include <typeindex>

namespace quarn::game {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        World* world = currentWorld();
        if (applicationIsQuitting(world)) {
            world->log().warning("{} [Tesk.Singleton] is already destroyed. Returning null. Please check HasInstance first before accessing instance in destructor.",
                               shortTypeName());
            return nullptr;
        }
        if (!instance && world) instance = world->findObjectOfType<T>();
        if (!instance && world) instance = &world->createObject(shortTypeName()).template addComponent<T>();
        return instance.get();
    }
    static bool IsDestroyed() { return !instance; }
    static bool HasInstance() { return !IsDestroyed(); }

    // Registers the first component; a later duplicate destroys its own object.
    void awake() override {
        T* registered = instance.in(&world());
        if (registered && registered != this) {
            world().destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        world().keepAcrossLoads(gameObject());
    }
    // The world marks itself quitting before this hook runs; the accessor refuses from then on.
    void onApplicationQuit() override { instance.reset(&world()); }

protected:
    static inline WorldInstance<T> instance;
    static bool applicationIsQuitting(const World* world) { return world && world->quitting(); }

private:
    static std::string shortTypeName() {
        const ComponentDescriptor* type = Reflection::global().find(std::type_index(typeid(T)));
        return type ? type->name : std::string("Singleton");
    }
};

}  // namespace quarn::game
