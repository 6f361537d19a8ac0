#pragma once
// A physical enemy projectile: hurts the player once by a ray along its flight when it is made, and
// again when it touches the player, after which it is gone.
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"

namespace quarn {
class Rigidbody;
}

namespace quarn::game {

class EnemyBullet : public Component {
public:
    static constexpr float kRayLength = 1000;

    Ref<Rigidbody> rigidBody;
    int damageBullet = 0;
    Ref<Transform> myTransform;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void SetDamageBullet(int val) { damageBullet = val; }

private:
    glm::vec3 flightDirection() const;
    shooter::DamageInfo hurt(glm::vec3 point);
};

}  // namespace quarn::game
