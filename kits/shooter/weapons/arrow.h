#pragma once
// A loosed arrow: flies under gravity, checking the stretch it covers each step so it never passes
// through anything, hurts what it strikes and stays stuck there a while.
#include "engine/core/component.h"
#include "kits/shooter/weapons/hit_delivery.h"

namespace quarn::shooter {

class Arrow : public Component {
public:
    glm::vec3 velocity{0};
    DamageInfo hit;  // what it deals to what it strikes
    float range = 100;
    float gravity = 9.81f;
    float stuckSeconds = 8;

    bool stuck() const { return stuck_; }
    void fixedUpdate() override;

private:
    bool stuck_ = false;
    float flown_ = 0;
};

}  // namespace quarn::shooter
