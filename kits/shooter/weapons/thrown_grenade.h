#pragma once
// A grenade in flight: a small rolling body that goes off when its fuse burns down, hurting
// everything in reach that it can see, the less the farther away, and pushing bodies away.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/shooter/world/blast.h"

namespace quarn::shooter {

class ThrownGrenade : public Component {
public:
    float fuse = 3;              // seconds after the throw
    float radius = 6;            // metres the blast reaches
    float damage = 220;          // at the centre; half of it at the edge
    float push = 12;             // impulse given to bodies at the centre
    Ref<Transform> thrower;

    bool exploded() const { return exploded_; }
    void explode();
    void fixedUpdate() override;

private:
    Blast blastAt(glm::vec3 centre);
    float burnt_ = 0;
    bool exploded_ = false;
};

}  // namespace quarn::shooter
