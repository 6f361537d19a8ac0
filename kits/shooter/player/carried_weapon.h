#pragma once
// Sits on the player's body model and puts the weapon in hand into the body's hand, so the view
// over the shoulder shows the player holding what the first-person view holds. It follows weapon
// switches, and the hand is empty while the weapon is away.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>

namespace quarn::shooter {

class CarriedWeapon : public Component {
public:
    std::string socket = "hand";  // of the body's model

    // Late, after the frame's weapon switches.
    void lateUpdate() override;

    // The model now in the hand; empty when none.
    const std::string& shownModel() const { return shownModel_; }

private:
    std::string modelInHand();
    void show(const std::string& model);

    std::string shownModel_;
    Ref<GameObject> shown_;
};

}  // namespace quarn::shooter
