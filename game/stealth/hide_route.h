#pragma once
// A stealth level's way through the camp without the movement stick: each press of the level's move
// control walks the player (the bridge's auto-walk) to the next hide on the route.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace quarn::game {

class HideRoute : public Component {
public:
    std::vector<Ref<Transform>> hides;  // in the order the player reaches them
    Ref<GameObject> moveControl;        // offered while a hide lies ahead and the player stands still
    int reached = 0;                    // hides reached so far

    void onEnable() override;
    void MoveToNextHide();
    bool walking() const { return walking_; }

private:
    void arrive();
    void offerControl();

    bool walking_ = false;
};

}  // namespace quarn::game
