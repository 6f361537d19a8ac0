#pragma once
// A manager of which exactly one exists and that any code reaches without a reference: found in the
// loaded scenes, or created on a new scene object, and kept across scene loads.
// A derived class that overrides awake() replaces the registration: it lives and dies with its scene.
#include "engine/core/component_types.h"
#include "engine/core/world.h"
#include "game/state/game_world.h"

#include <string>
#include <typeindex>

namespace quarn::game {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        World* world = currentWorld();
        if (applicationIsQuitting) {
            if (world)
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
        if (instance && instance.get() != this) {
            world().destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        world().keepAcrossLoads(gameObject());
    }
    void onApplicationQuit() override {
        instance.reset();
        applicationIsQuitting = true;
    }

protected:
    static inline Ref<T> instance;
    static inline bool applicationIsQuitting = false;

private:
    static std::string shortTypeName() {
        const ComponentDescriptor* type = Reflection::global().find(std::type_index(typeid(T)));
        return type ? type->name : std::string("Singleton");
    }
};

}  // namespace quarn::game
