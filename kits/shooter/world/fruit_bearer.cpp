#include "kits/shooter/world/fruit_bearer.h"

#include "engine/core/game_object.h"
#include "engine/model/model_renderer.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/world/falling_fruit.h"

#include <fmt/core.h>

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<FruitBearer>("FruitBearer")
        .field("partPrefix", &FruitBearer::partPrefix)
        .field("fruitRadius", &FruitBearer::fruitRadius);
    return true;
}();
}  // namespace

// The model builds its parts when it wakes, so the fruit is looked for once everything has started.
void FruitBearer::start() {
    auto* model = gameObject().getComponent<ModelRenderer>();
    if (!model) return;
    for (int i = 0;; ++i) {
        Transform* part = model->part(fmt::format("{}{}", partPrefix, i));
        if (!part) break;
        GameObject& fruit = part->gameObject();
        fruit.layer = layers::World;
        fruit.addComponent<SphereCollider>().radius = fruitRadius;
        fruit.addComponent<FallingFruit>();
    }
}

}  // namespace quarn::shooter
