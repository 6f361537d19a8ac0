#pragma once
// A proximity volume: the enemy waiting at a spawn point comes alive while the spawn point is inside
// the volume and is switched off, keeping its state, when it leaves.
#include "engine/core/component.h"

namespace quarn::game {

class OnTriggerNpcActivator : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace quarn::game
