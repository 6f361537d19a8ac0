#pragma once
// The scene fields every collider type shares, registered with each concrete type.
#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"

namespace quarn::physics_detail {

template <class T>
ComponentBuilder<T>& colliderFields(ComponentBuilder<T>& builder) {
    return builder.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

}  // namespace quarn::physics_detail
