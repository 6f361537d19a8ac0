#pragma once
// A volume in front of a ledge that switches on the ledge's climb volume the first time anything
// enters it; the climb volume stays on afterwards.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace quarn {
class BoxCollider;
}

namespace quarn::game {

class EdgeClimbTriggerActivate : public Component {
public:
    Ref<BoxCollider> triggerToActivate;  // the box of the ledge's climb volume

    void onTriggerEnter(Collider& other) override;
};

}  // namespace quarn::game
