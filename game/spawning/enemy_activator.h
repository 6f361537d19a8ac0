#pragma once
// Picks one of two alternative enemy groups when it is created and brings it to life; the player
// walking into its volume brings the chosen group to life again (after something switched it off).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace quarn::game {

class EnemyActivator : public Component {
public:
    Ref<GameObject> RussianSoldier;  // the first group, the usual choice
    Ref<GameObject> GermanSoldier;   // the second group, chosen by the stored "stakey" 1
    Ref<GameObject> STA;             // the group chosen at creation

    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace quarn::game
