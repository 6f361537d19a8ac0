#include "kits/shooter/npc/think_stagger.h"

#include "engine/core/game_object.h"

#include <cmath>

namespace quarn::shooter {

ThinkStagger& ThinkStagger::of(World& world) {
    if (auto* existing = world.service<ThinkStagger>()) return *existing;
    return world.addService<ThinkStagger>();
}

// A new scene counts afresh, so a replayed level staggers its thinkers as its first run did.
double ThinkStagger::next(const GameObject& thinker) {
    if (thinker.scene() != scene_) scene_ = thinker.scene(), count_ = 0;
    const double golden = 0.6180339887498949;
    const double x = double(++count_) * golden;
    return x - std::floor(x);
}

}  // namespace quarn::shooter
