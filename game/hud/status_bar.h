#pragma once
// A small status panel a gameplay scene may carry: four texts and their counters. Only one lives at
// a time; a later one takes itself off its object at creation.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/world_instance.h"

namespace quarn {
class Text;
}

namespace quarn::game {

class StatusBar : public Component {
public:
    static inline WorldInstance<StatusBar> Instance;

    Ref<Text> enemy_txt;
    Ref<Text> health_text;
    Ref<Text> maxammo_txt;
    Ref<Text> remainingammo_txt;
    int maxAmmo_count = 0;
    int ammo_count = 0;
    int health_count = 0;
    int enemys_count = 0;

    void awake() override;
};

}  // namespace quarn::game
