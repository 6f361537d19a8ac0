/*
 * Records a scene object's own active flag and passes effective changes, like new components, to
 * the world.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace quarn {

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (template_ || destroying_) return;
    Transform* parent = transform_.parent();
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    // Under an inactive parent the object stays inactive either way, so only the flag changes.
    if (!parentActive) return;
    if (active)
        world().activate(*this);
    else
        world().deactivate(*this);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    components_.push_back(std::move(component));
    // A kept null for this type would hide the new component from getComponent.
    componentsChanged();
    world().attachComponent(*this, c);
    return c;
}

}  // namespace quarn
