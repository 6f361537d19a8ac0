#pragma once
// Plain records of ray and shape-cast hits and of overlaps; the handles test empty once their
// targets are gone.
#include "engine/core/game_object.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace quarn {

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> object;
    Ref<Rigidbody> rigidbody;  // empty for colliders without a body
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

// A shape resting inside a collider: moving it depth along direction separates them.
struct Penetration {
    Ref<Collider> collider;
    glm::vec3 direction{0};
    float depth = 0;
};

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// Whether a query sees trigger volumes: the world's default, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace quarn
